/*
 * Animates textures by moving their offset each frame. MaterialOffsetAnimation adds to a running
 * offset and writes it to each renderer's own material. MaterialAnimation picks a cell from the
 * scene's age and writes to the material asset itself, so only one component may drive each
 * material.
 */
#include "game/scenery/MaterialAnimation.h"

#include "engine/render/ModelRenderer.h"
#include "engine/scene/Scenes.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(MaterialOffsetAnimation, Component);
REGISTER_COMPONENT(MaterialAnimation, Component);

void MaterialOffsetAnimation::Describe(TypeInfo<MaterialOffsetAnimation>& type) {
    type.Field("Render", &MaterialOffsetAnimation::Render).Field("SpeedVector", &MaterialOffsetAnimation::SpeedVector);
}

void MaterialOffsetAnimation::OnCreate() {
    if (!Render.empty()) OffsetUV = Render.front()->MaterialAt()->TextureOffset;
}

void MaterialOffsetAnimation::OnUpdate() {
    OffsetUV += SpeedVector * Time::Delta();
    for (const Ref<ModelRenderer>& renderer : Render) renderer->OwnMaterial().TextureOffset = OffsetUV;
}

void MaterialAnimation::Describe(TypeInfo<MaterialAnimation>& type) {
    type.Field("material", &MaterialAnimation::material)
        .Field("uvTieX", &MaterialAnimation::uvTieX)
        .Field("uvTieY", &MaterialAnimation::uvTieY)
        .Field("fps", &MaterialAnimation::fps);
}

void MaterialAnimation::OnLoaded() {
    // Counts below 1 are refused because OnCreate divides by them and OnUpdate takes a remainder
    // by their product.
    if (!material || uvTieX < 1 || uvTieY < 1) throw ContentError("a flip-book needs a material, a column and a row");
}

void MaterialAnimation::OnCreate() {
    // The component's own token is still false here, so only one created earlier can claim the
    // material first.
    PriorityToken = std::ranges::none_of(Scenes::FindAll<MaterialAnimation>(), [this](const auto& other) {
        return other->PriorityToken && other->material == material;
    });
    SetEnabled(PriorityToken);
    if (PriorityToken) material->TextureScale = 1.0f / Vec2(uvTieX, uvTieY);
}

void MaterialAnimation::OnUpdate() {
    const int index = TruncateToInt(Time::SinceSceneLoad() * fps) % (uvTieX * uvTieY);
    const Vec2 size = material->TextureScale;
    const Vec2 cell(index % uvTieX, index / uvTieX);
    // With 4 columns and 2 rows, index 5 is column 1, row 1, and the offset is (0.25, 0).
    material->TextureOffset = {size.x * cell.x, 1 - size.y - size.y * cell.y};
}

} // namespace game
