/*
 * Loads a weapon's skin by name from the pool and puts its layers on the weapon's renderers.
 * SetSkin builds the name, fetches the container and releases the previous one; Apply matches
 * layers to renderers by the materials they wear at that moment.
 */
#include "game/weapons/SkinHelper.h"

#include "engine/render/ModelRenderer.h"
#include "game/framework/resources/ObjectInPool.h"
#include "game/inventory/MilitaryItem.h"
#include "game/profile/PlayerInventory.h"

#include <map>

namespace game {
namespace {

std::vector<Asset<Material>> MaterialsOf(const SkinLayerContainer& layer, const Material& original) {
    // Material and None take the layer's own list as it is; Texture makes a single copy of the
    // worn material with the picture changed, leaving the original alone.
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
    // With Weapon "Rifle", an empty skin gives "Rifle_Standard". The name is kept even when
    // nothing loads, so the next call releases it as the previous one.
    const std::string previous = std::exchange(lastSkinName, Weapon + "_" + skin);
    LastSkin = ObjectInPool::findOrLoadInPool<SkinContainer>(lastSkinName);
    if (LastSkin)
        Apply(*LastSkin);
    else
        Log::Info("Clear item {}", skin);
    // The copy worn now, or another model's, still holds what it uses.
    if (!previous.empty() && ObjectInPool::instance) ObjectInPool::instance->UnloadObject(previous);
}

void SkinHelper::Apply(const SkinContainer& container) {
    // Keyed by what each renderer wears now, so renderers that share a material go on sharing one.
    std::map<std::string, std::vector<Asset<Material>>> applied;
    for (const Ref<ModelRenderer>& renderer : Renderers) {
        if (!renderer || renderer->MaterialCount() == 0) continue;
        const Material& current = *renderer->MaterialAt();
        auto entry = applied.find(current.Name());
        if (entry == applied.end()) {
            // With two layers and renderers wearing Body, Grip, Scope, Body, the first two take
            // layers 0 and 1, Scope keeps its look, and the last Body reuses layer 0. That is why
            // the loop goes on instead of ending here.
            if (applied.size() == container.Containers.size()) continue;
            entry = applied.emplace(current.Name(), MaterialsOf(container.Containers[applied.size()], current)).first;
        }
        renderer->Materials = entry->second;
    }
}

} // namespace game
