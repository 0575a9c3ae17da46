/*
 * Wraps a Bullet world in which objects act by role: movers collide with movers and obstacles,
 * while ghosts pair with nothing and are there for queries to find. Advance takes one step, in
 * which contacts between layers that do not touch are emptied before the solver sees them.
 * Obstacles and ghosts are kept asleep, so Bullet does not refresh their bounds by itself and
 * Moved has to. CollidersNear gives candidates by bounding box, while FaceEntered and Overlap test
 * the shapes.
 */
#include "engine/physics/internal/CollisionSpace.h"

#include "engine/physics/internal/ColliderProxy.h"
#include "engine/physics/internal/Seams.h"

#include <algorithm>

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

namespace engine {
namespace {

/// Resting bodies sink in this far, which keeps their contacts from flickering.
constexpr btScalar RestingDepth = 0.002;
/// The share of a deeper overlap that each advance undoes.
constexpr btScalar Recovery = 0.6;
// Slower impacts do not bounce, which lets a body settle.
constexpr btScalar MinBounceSpeed = 1;

bool Has(const btBroadphaseProxy& proxy, Role role) {
    return proxy.m_collisionFilterGroup == static_cast<int>(role);
}

btCollisionObject& ObjectOf(const btBroadphaseProxy& proxy) {
    return *static_cast<btCollisionObject*>(proxy.m_clientObject);
}

struct Gatherer final : btBroadphaseRayCallback {
    Gatherer(const btVector3& offset, std::vector<ColliderProxy*>& found) : Found(found) {
        for (int axis = 0; axis < 3; ++axis) {
            // Bullet's convention for an axis along which the ray does not move; it avoids
            // dividing by zero.
            m_rayDirectionInverse[axis] = offset[axis] == 0 ? BT_LARGE_FLOAT : 1 / offset[axis];
            m_signs[axis] = offset[axis] < 0;
        }
        // The offset is the whole path, not a unit direction, so a fraction of 1 ends it.
        m_lambda_max = 1;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        // Movers are passed over because their colliders are in the space themselves, as ghosts.
        if (!Has(*proxy, Role::Mover)) Found.push_back(&Occupant::Of(ObjectOf(*proxy)).Part(0));
        return true;
    }

    std::vector<ColliderProxy*>& Found;
};

struct Waker final : btBroadphaseAabbCallback {
    bool process(const btBroadphaseProxy* proxy) override {
        if (Has(*proxy, Role::Mover)) ObjectOf(*proxy).activate();
        return true;
    }
};

/// Sees the outer faces of the meshes that stand in one mover's way.
struct FaceFinder final : btCollisionWorld::ClosestRayResultCallback {
    FaceFinder(const CollisionSpace& space, const Occupant& mover, const btVector3& from, const btVector3& to)
        : ClosestRayResultCallback(from, to), Space(space), Mover(mover) {
        // Back faces are skipped, so a body leaving through a face from behind is not caught by
        // it.
        m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    }

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const btCollisionObject& object = ObjectOf(*proxy);
        return Has(*proxy, Role::Obstacle) && object.getCollisionShape()->isConcave() &&
               Space.Touch(Mover, Occupant::Of(object));
    }

    const CollisionSpace& Space;
    const Occupant& Mover;
};

struct OverlapFinder final : btCollisionWorld::ContactResultCallback {
    explicit OverlapFinder(const btCollisionObject& target) : Target(target) {}

    btScalar addSingleResult(btManifoldPoint& point, const btCollisionObjectWrapper* first, int, int,
                             const btCollisionObjectWrapper*, int, int) override {
        // Bullet also reports points that are near but still apart. Either object may come first,
        // so the point is taken from the target's side.
        if (point.getDistance() <= 0)
            Point = first->getCollisionObject() == &Target ? point.m_positionWorldOnA : point.m_positionWorldOnB;
        return 0;
    }

    const btCollisionObject& Target;
    std::optional<btVector3> Point;
};

} // namespace

class CollisionSpace::Dynamics final : public btDiscreteDynamicsWorld {
public:
    explicit Dynamics(CollisionSpace& space)
        : btDiscreteDynamicsWorld(&space.dispatcher, &space.broadphase, &space.solver, &space.configuration),
          space(space) {}

    void performDiscreteCollisionDetection() override {
        btDiscreteDynamicsWorld::performDiscreteCollisionDetection();
        // Layers are read here rather than kept in the broad phase, so that they may change at any time.
        for (btPersistentManifold* manifold : space.Manifolds())
            if (!space.Touch(Occupant::Of(*manifold->getBody0()), Occupant::Of(*manifold->getBody1())))
                manifold->clearManifold();
        // After the clearing, so that it works on just the contacts that remain.
        seams.Smooth(space.Manifolds());
    }

private:
    /// Colliders work out their own velocity, and know a teleport from a fast move.
    void saveKinematicState(btScalar) override {}

    CollisionSpace& space;
    Seams seams;
};

CollisionSpace::CollisionSpace(const PhysicsSettings& settings)
    : touching(settings.Touching), dynamics(std::make_unique<Dynamics>(*this)) {
    dynamics->setForceUpdateAllAabbs(false);
    btContactSolverInfo& tuning = dynamics->getSolverInfo();
    tuning.m_linearSlop = RestingDepth;
    tuning.m_erp2 = Recovery;
    tuning.m_splitImpulsePenetrationThreshold = 0; // Undoing an overlap never adds speed.
    tuning.m_restitutionVelocityThreshold = MinBounceSpeed;
    // These callbacks are global to Bullet, so they hold for every world in the process. Friction
    // of 0.25 against 1 gives 0.5, and a surface of 0 makes the pair frictionless.
    gCalculateCombinedFrictionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
        return std::sqrt(a->getFriction() * b->getFriction());
    };
    gCalculateCombinedRestitutionCallback = [](const btCollisionObject* a, const btCollisionObject* b) {
        return std::max(a->getRestitution(), b->getRestitution());
    };
}

CollisionSpace::~CollisionSpace() = default;

void CollisionSpace::Add(btRigidBody& object, Role role) {
    constexpr int Movers = static_cast<int>(Role::Mover);
    if (role == Role::Mover) return dynamics->addRigidBody(&object, Movers, Movers | static_cast<int>(Role::Obstacle));
    object.forceActivationState(ISLAND_SLEEPING);
    dynamics->addCollisionObject(&object, static_cast<int>(role), role == Role::Obstacle ? Movers : 0);
}

void CollisionSpace::Remove(btRigidBody& object) {
    // An object outside the world has no handle, so callers may remove one twice.
    if (!object.getBroadphaseHandle()) return;
    // Woken while the bounds are still known, or sleeping bodies would hang where their support
    // was; a ghost supports nothing.
    if (!Has(*object.getBroadphaseHandle(), Role::Ghost)) WakeAround(object);
    dynamics->removeRigidBody(&object);
}

void CollisionSpace::Moved(btRigidBody& object) {
    dynamics->updateSingleAabb(&object);
}

void CollisionSpace::WakeAround(const btCollisionObject& object) {
    Waker waker;
    broadphase.aabbTest(object.getBroadphaseHandle()->m_aabbMin, object.getBroadphaseHandle()->m_aabbMax, waker);
}

void CollisionSpace::Advance(btScalar seconds) {
    // With 0 substeps Bullet takes one step of exactly this length and keeps no clock of its own.
    dynamics->stepSimulation(seconds, 0);
}

std::span<btPersistentManifold*> CollisionSpace::Manifolds() {
    // A view of Bullet's own array, which holds until a manifold is added or removed.
    return {dispatcher.getInternalManifoldPointer(), static_cast<std::size_t>(dispatcher.getNumManifolds())};
}

void CollisionSpace::CollidersNear(const btCollisionObject& object, const btVector3& offset,
                                   std::vector<ColliderProxy*>& found) {
    btVector3 min, max;
    object.getCollisionShape()->getAabb(object.getWorldTransform(), min, max);
    found.clear();
    Gatherer gatherer(offset, found);
    // The box is swept by its middle: one from 1 to 3 goes as a ray from 2 with bounds of -1 and
    // 1.
    const btVector3 middle = (min + max) / 2;
    if (offset.isZero())
        broadphase.aabbTest(min, max, gatherer);
    else
        broadphase.rayTest(middle, middle + offset, gatherer, min - middle, max - middle);
    // The broad phase's own order depends on its tree; sorting by age makes results repeatable.
    std::sort(found.begin(), found.end(), [](auto* a, auto* b) { return a->Serial < b->Serial; });
}

std::optional<btVector3> CollisionSpace::FaceEntered(const btCollisionObject& mover, const btVector3& from,
                                                     const btVector3& to) {
    if ((to - from).fuzzyZero()) return {};
    FaceFinder finder(*this, Occupant::Of(mover), from, to);
    dynamics->rayTest(from, to, finder);
    // Unit length, because the caller multiplies it by a distance.
    return finder.hasHit() ? std::optional(finder.m_hitNormalWorld.normalized()) : std::nullopt;
}

// Tests the pair directly, whatever the masks of their roles say, so ghosts can be asked about
// too. The result lies on the second object, or is empty if they do not overlap.
std::optional<btVector3> CollisionSpace::Overlap(btCollisionObject& a, btCollisionObject& b) {
    OverlapFinder finder(b);
    dynamics->contactPairTest(&a, &b, finder);
    return finder.Point;
}

} // namespace engine
