#include "game/weapons/SkinHelper.h"

#include "engine/render/ModelRenderer.h"
#include "game/inventory/MilitaryItem.h"
#include "game/profile/PlayerInventory.h"

#include <map>

namespace game {
namespace {

std::vector<Asset<Material>> MaterialsOf(const SkinLayerContainer& layer, const Material& original) {
    if (layer.SkinType != SkinType::Texture) return layer.Materials;
    const std::shared_ptr<Material> textured = original.Copy();
    textured->Texture = layer.Texture;
    return {textured};
}

} // namespace

REGISTER_ASSET(SkinContainer);
REGISTER_COMPONENT(SkinHelper, Component);

void SkinLayerContainer::Describe(TypeInfo<SkinLayerContainer>& type) {
    type.Field("SkinType", &SkinLayerContainer::SkinType)
        .Field("Materials", &SkinLayerContainer::Materials)
        .Field("Texture", &SkinLayerContainer::Texture);
}

void SkinContainer::Describe(TypeInfo<SkinContainer>& type) {
    type.Field("Containers", &SkinContainer::Containers);
}

void SkinHelper::Describe(TypeInfo<SkinHelper>& type) {
    type.Field("Renderers", &SkinHelper::Renderers)
        .Field("Weapon", &SkinHelper::Weapon)
        .State("LastSkin", &SkinHelper::LastSkin)
        .Action("SetSkin", &SkinHelper::SetSkin);
}

void SkinHelper::SetSkin(std::string skin) {
    if (skin.empty() || skin == NoItem) skin = StandardSkin;
    LastSkin = Content::Load<SkinContainer>(Weapon + "_" + skin);
    if (!LastSkin) return Log::Info("Clear item {}", skin);

    // Keyed by the model's own material, so that a skin looks the same whichever was worn before.
    std::map<std::string, std::vector<Asset<Material>>> applied;
    for (const Ref<ModelRenderer>& renderer : Renderers) {
        if (!renderer || renderer->MaterialCount() == 0) continue;
        const Material& original = *renderer->Model->Materials.front();
        auto entry = applied.find(original.Name());
        if (entry == applied.end()) {
            if (applied.size() == LastSkin->Containers.size()) continue;
            entry = applied.emplace(original.Name(), MaterialsOf(LastSkin->Containers[applied.size()], original)).first;
        }
        renderer->Materials = entry->second;
    }
}

} // namespace game
