#pragma once

#include "engine/physics/internal/ColliderProxy.h"

namespace engine {

/// Gathers which colliders touch during a step, and tells their listeners what began, went on and ended.
class Contacts {
public:
    /// After each advance of a step.
    void GatherCollisions(CollisionSpace& space);
    /// After the step, for each trigger.
    void GatherOverlaps(CollisionSpace& space, ColliderProxy& trigger);
    /// Runs game code, which may add and remove anything.
    void Report();

private:
    struct Pair {
        /// The two serial numbers, lower first, and whether this is a trigger's contact.
        std::tuple<std::uint64_t, std::uint64_t, bool> Key;
        Ref<Collider> First;
        Ref<Collider> Second;
        Vec3 Point;
        /// Points towards the first.
        Vec3 Normal;
        float Speed = 0;

        bool operator<(const Pair& other) const { return Key < other.Key; }
    };
    enum class Stage { Enter, Stay, Exit };

    void Add(const ColliderProxy& a, const ColliderProxy& b, Vec3 point, Vec3 normal, float speed);
    static void Tell(const Pair& pair, Stage stage);

    std::vector<Pair> before;
    std::vector<Pair> now;
    /// The colliders near the trigger being looked at, kept so that each search reuses its room.
    std::vector<ColliderProxy*> near;
};

} // namespace engine
