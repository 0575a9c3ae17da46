#pragma once

#include "game/Game.h"

namespace engine {
class ModelRenderer;
struct Material;
struct Texture;
} // namespace engine

namespace game {

/// What a layer of a skin replaces; `None` counts as `Material`.
enum class SkinType { Material, Texture, None };

/// The look of the renderers that share one first material.
struct SkinLayerContainer {
    static void Describe(TypeInfo<SkinLayerContainer>& type);

    game::SkinType SkinType = game::SkinType::Material;
    std::vector<Asset<Material>> Materials;
    Asset<engine::Texture> Texture;
};

/// A skin, named "Weapon_Skin": a layer for each first material of the weapon's renderers, in their order.
struct SkinContainer {
    static constexpr std::string_view Folder = "skins";
    static void Describe(TypeInfo<SkinContainer>& type);

    std::vector<SkinLayerContainer> Containers;
};

/// Dresses a weapon's model in a skin.
class SkinHelper : public Component {
public:
    static void Describe(TypeInfo<SkinHelper>& type);

    /// "None" and the empty name mean "Standard". An unknown skin changes nothing.
    void SetSkin(std::string skin);

    std::vector<Ref<ModelRenderer>> Renderers;
    std::string Weapon;
    Asset<SkinContainer> LastSkin;

private:
    /// Each distinct material worn takes the container's next layer.
    void Apply(const SkinContainer& container);

    /// Released from the pool once another skin is worn.
    std::string lastSkinName;
};

} // namespace game
