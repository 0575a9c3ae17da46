/*
 * Helpers for choosing the effects of a hit: a lookup by surface kind, random picks from an
 * entry's prefabs and sounds, and the way from a hit to the health behind it.
 */
#include "game/weapons/Impacts.h"

#include "engine/audio/Sound.h"
#include "engine/physics/Physics.h"
#include "game/framework/Virtual.h"

namespace game {

void SourceList::Describe(TypeInfo<SourceList>& type) {
    type.Field("ParticleType", &SourceList::ParticleType)
        .Field("ClipList", &SourceList::ClipList)
        .Field("ImpactList", &SourceList::ImpactList);
}

void TagImpact::Describe(TypeInfo<TagImpact>& type) {
    type.Field("TagName", &TagImpact::TagName).Field("ResourceName", &TagImpact::ResourceName);
}

int FindSourceList(const std::vector<SourceList>& lists, const Damager& target) {
    // The first match wins, so a second entry with the same ParticleType is not reached.
    for (std::size_t i = 0; i < lists.size(); ++i)
        if (lists[i].ParticleType == target.ParticleType) return static_cast<int>(i);
    return -1;
}

Ref<SceneObject> SpawnImpact(const std::vector<std::string>& resources, const Hit& hit) {
    // Tested first, since an empty list has no index to draw.
    if (resources.empty()) return {};
    return Virtual::Instantiate(resources[Random::Index(resources.size())], hit.Point, Facing(hit.Normal));
}

Ref<Damager> HealthOf(const Hit& hit) {
    // A hit without a collider has no object to ask.
    return hit.Collider ? Damager::Of(hit.Object()) : nullptr;
}

Asset<Sound> AnyOf(const std::vector<Asset<Sound>>& clips) {
    return clips.empty() ? nullptr : clips[Random::Index(clips.size())];
}

} // namespace game
