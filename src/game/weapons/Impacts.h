#pragma once

#include "game/Game.h"
#include "game/character/Damager.h"

namespace engine {
struct Hit;
class Sound;
} // namespace engine

namespace game {

/// The effects and sounds of a hit on one kind of thing that can be hurt.
struct SourceList {
    static void Describe(TypeInfo<SourceList>& type);

    DamagerParticleType ParticleType = DamagerParticleType::Default;
    std::vector<Asset<Sound>> ClipList;
    /// Prefabs.
    std::vector<std::string> ImpactList;
};

/// The effects of a hit on scenery with that tag.
struct TagImpact {
    static void Describe(TypeInfo<TagImpact>& type);

    std::string TagName;
    std::uint64_t Hash = 0;
    std::vector<std::string> ResourceName;
};

/// The index of the first entry for the target's kind of surface, or -1.
int FindSourceList(const std::vector<SourceList>& lists, const Damager& target);

/// Creates one of the prefabs for everybody, facing away from the surface; nothing for an empty list.
Ref<SceneObject> SpawnImpact(const std::vector<std::string>& resources, const Hit& hit);

/// The health that the hit collider has or leads to; empty when it cannot be hurt.
Ref<Damager> HealthOf(const Hit& hit);

/// Null for an empty list.
Asset<Sound> AnyOf(const std::vector<Asset<Sound>>& clips);

} // namespace game
