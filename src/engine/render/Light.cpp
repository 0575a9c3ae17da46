/*
 * Describes a light's fields and keeps enabled lights in a roster, in the order of enabling. That
 * order matters for suns, of which the last enabled counts.
 */
#include "engine/render/Light.h"

#include "engine/Engine.h"
#include "engine/render/internal/Roster.h"

namespace engine {

REGISTER_COMPONENT(Light, Component);

void Light::Describe(TypeInfo<Light>& type) {
    type.Field("Kind", &Light::Kind)
        .Field("Color", &Light::Color)
        .Field("Intensity", &Light::Intensity)
        .Field("Range", &Light::Range)
        .Field("Shadows", &Light::Shadows);
}

void Light::OnEnable() {
    Roster<Light>().push_back(this);
}

void Light::OnDisable() {
    std::erase(Roster<Light>(), this);
}

} // namespace engine
