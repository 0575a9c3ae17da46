#pragma once

#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/internal/Bullet.h"

#include <optional>

namespace engine {

class ColliderProxy;

/// What stands behind one of Bullet's objects: a collider on its own, or a body made of several.
class Occupant {
public:
    static Occupant& Of(const btCollisionObject& object) { return *static_cast<Occupant*>(object.getUserPointer()); }

    /// The collider that a contact names by that index.
    virtual ColliderProxy& Part(int index) = 0;
    virtual int Layer() const = 0;

protected:
    ~Occupant() = default;
};

/// How an object takes part: only seen by queries, standing in the way, or moved by the solver.
enum class Role { Ghost = 1, Obstacle = 2, Mover = 4 };

/// Bullet's world, set up for a character game: layers, no bumps at seams, and searches for colliders.
class CollisionSpace {
public:
    explicit CollisionSpace(const PhysicsSettings& settings);
    ~CollisionSpace();

    void Add(btRigidBody& object, Role role);
    void Remove(btRigidBody& object);
    /// Takes note of a new place of an object that the solver does not move.
    void Moved(btRigidBody& object);
    /// Wakes the bodies that may be resting on the object.
    void WakeAround(const btCollisionObject& object);

    void Advance(btScalar seconds);
    /// The contacts that the last advance found.
    std::span<btPersistentManifold*> Manifolds();

    /// The colliders whose bounds the object's bounds meet when moved by `offset`, oldest first, in place of what
    /// `found` held: callers keep one list for their searches, so that a search allocates nothing once it has grown.
    void CollidersNear(const btCollisionObject& object, const btVector3& offset, std::vector<ColliderProxy*>& found);
    /// The normal of the first mesh face that a mover's centre would enter on that way, if there is one.
    std::optional<btVector3> FaceEntered(const btCollisionObject& mover, const btVector3& from, const btVector3& to);
    /// A point of `b` that is inside `a`, if there is one.
    std::optional<btVector3> Overlap(btCollisionObject& a, btCollisionObject& b);

    LayerMask LayersTouching(int layer) const { return touching[layer & (PhysicsSettings::LayerCount - 1)]; }
    bool Touch(const Occupant& a, const Occupant& b) const { return LayersTouching(a.Layer()).Contains(b.Layer()); }

private:
    class Dynamics;

    /// Keeps Bullet's sweep of a very fast body from stopping at a layer that the body passes through.
    struct Dispatcher final : btCollisionDispatcher {
        explicit Dispatcher(CollisionSpace& space) : btCollisionDispatcher(&space.configuration), Space(space) {}
        bool needsResponse(const btCollisionObject* a, const btCollisionObject* b) override {
            return btCollisionDispatcher::needsResponse(a, b) && Space.Touch(Occupant::Of(*a), Occupant::Of(*b));
        }

        const CollisionSpace& Space;
    };

    std::array<LayerMask, PhysicsSettings::LayerCount> touching;
    btDefaultCollisionConfiguration configuration;
    Dispatcher dispatcher{*this};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    std::unique_ptr<Dynamics> dynamics;
};

} // namespace engine
