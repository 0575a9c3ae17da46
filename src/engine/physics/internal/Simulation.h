#pragma once

#include "engine/physics/internal/BodyProxy.h"
#include "engine/physics/internal/Contacts.h"

#include <unordered_map>

namespace engine {

/// Every running collider and body, and the order of a physics step.
class Simulation {
public:
    Simulation();
    ~Simulation();

    /// Throws when there is none.
    static Simulation& Current();

    void Add(Collider& collider);
    void Remove(const Collider& collider);
    void Reshape(const Collider& collider);
    void Add(RigidBody& body);
    void Remove(const RigidBody& body);

    void Step(float seconds);
    /// Puts the bodies' transforms that far between the last two steps.
    void ShowBodies(float fraction);
    /// Brings every collider to where its transform is now.
    void FollowColliders();

    Vec3 Gravity;
    CollisionSpace Space;
    /// The colliders that a query is looking at. Queries run one at a time, on the main thread, and share it.
    std::vector<ColliderProxy*> Candidates;

private:
    explicit Simulation(const PhysicsSettings& settings);

    void DropRemoved();
    void FindBodies();
    void Prepare(float seconds);

    ShapeMaker shapes;
    /// Oldest first. A removed collider leaves a gap until the next query or step.
    std::vector<std::unique_ptr<ColliderProxy>> colliders;
    std::unordered_map<const Collider*, std::size_t> places;
    std::vector<std::unique_ptr<BodyProxy>> bodies;
    /// Each body by its object, sorted; kept so that finding the bodies again allocates nothing.
    std::vector<std::pair<const SceneObject*, std::size_t>> bodyOn;
    Contacts contacts;
    std::uint64_t nextSerial = 0;
    /// The state of the tree for which each collider's body is known.
    std::optional<std::uint64_t> treeVersion;
};

} // namespace engine
