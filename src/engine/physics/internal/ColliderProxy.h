#pragma once

#include "engine/physics/Collider.h"
#include "engine/physics/internal/CollisionSpace.h"
#include "engine/physics/internal/ShapeMaker.h"
#include "engine/scene/Transform.h"

namespace engine {

class BodyProxy;

/// A running collider in the collision space. It stands where its transform is, for queries and triggers, and is an
/// obstacle there too unless a moving body has taken it into its own shape.
class ColliderProxy final : public Occupant {
public:
    ColliderProxy(Collider& owner, std::uint64_t serial, CollisionSpace& space, ShapeMaker& shapes);
    ~ColliderProxy();

    /// Catches up with the transform and the collider's form.
    void Follow() {
        if (stale || transform.Version() != version) Refresh();
    }
    void Invalidate() { stale = true; }

    /// Before a step: settles the role and the surface, and the velocity with which a kinematic body pushes.
    void Prepare(float seconds);
    /// False for a trigger, and on a layer that touches nothing.
    bool IsSolid() const { return !Owner.IsTrigger() && space.LayersTouching(Layer()).Bits != 0; }

    ColliderProxy& Part(int) override { return *this; }
    int Layer() const override { return Owner.Object().Layer(); }

private:
    const Transform& transform;
    std::uint32_t version = 0;
    bool stale = true;

public:
    Collider& Owner;
    /// Counts up with each collider made, for a stable order.
    const std::uint64_t Serial;
    /// The nearest body on or above the collider's object, as of the last step.
    BodyProxy* Body = nullptr;
    std::shared_ptr<btCollisionShape> Shape;
    btRigidBody Object{0, nullptr, nullptr};

private:
    void Refresh();
    void Enter();
    void UpdateVelocity(float seconds);

    CollisionSpace& space;
    ShapeMaker& shapes;
    Vec3 center;
    Vec3 scale;
    Role role = Role::Ghost;
    bool carried = false;
    bool moved = false;
    std::optional<btTransform> lastStep;
};

} // namespace engine
