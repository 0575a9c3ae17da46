#pragma once

#include "engine/render/Material.h"
#include "game/Game.h"

namespace engine {
class ModelRenderer;
}

namespace game {

/// Scrolls the texture of some renderers.
class MaterialOffsetAnimation : public Component {
public:
    static void Describe(TypeInfo<MaterialOffsetAnimation>& type);

    std::vector<Ref<ModelRenderer>> Render;
    /// Texture repeats a second.
    Vec2 SpeedVector;

private:
    void OnCreate() override;
    void OnUpdate() override;

    Vec2 OffsetUV;
};

/// Plays a material's texture as a flip-book, row by row from the top left. Of several on one material, the first does.
class MaterialAnimation : public Component {
public:
    static void Describe(TypeInfo<MaterialAnimation>& type);

    Asset<Material> material;
    /// Columns and rows.
    int uvTieX = 1;
    int uvTieY = 1;
    float fps = 10;

private:
    void OnLoaded() override;
    void OnCreate() override;
    void OnUpdate() override;

    bool PriorityToken = false;
};

} // namespace game
