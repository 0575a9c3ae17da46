/*
 * Replaces a model's recipe with the geometry that `ModelBuilder` makes of it.
 */
#include "engine/render/Model.h"

#include "engine/render/internal/ModelBuilder.h"

namespace engine {

REGISTER_ASSET(Model);

void Model::Describe(TypeInfo<Model>& type) {
    type.Field("Parts", &Model::Parts).Field("Slots", &Model::Slots);
}

void Model::Finish() {
    ModelBuilder builder(*this);
    // The exchange empties `Parts` as the recipe is handed over.
    Within("Parts", [&] { builder.AddParts(std::exchange(Parts, {}), {}); });
    builder.Finish();
}

} // namespace engine
