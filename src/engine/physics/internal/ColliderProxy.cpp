/*
 * Keeps a collider's Bullet object in line with its transform, form and role. Refresh runs when
 * the transform's version has changed or the stale flag is set; it remakes the shape only when
 * marked stale or rescaled, and otherwise just moves the object. Before a step, Prepare decides
 * whether the collider is an obstacle or a ghost, and gives a kinematic body's obstacles the
 * velocity of their last move.
 */
#include "engine/physics/internal/ColliderProxy.h"

#include "engine/physics/internal/BodyProxy.h"

namespace engine {
namespace {

constexpr float MaxFriction = 10;
/// A kinematic body that moves faster has been teleported, and must not fling what it lands on.
constexpr btScalar MaxPushSpeed = 60;

} // namespace

ColliderProxy::ColliderProxy(Collider& owner, std::uint64_t serial, CollisionSpace& space, ShapeMaker& shapes)
    : transform(owner.GetTransform()), Owner(owner), Serial(serial), space(space), shapes(shapes) {
    Object.setUserPointer(static_cast<Occupant*>(this));
}

ColliderProxy::~ColliderProxy() {
    space.Remove(Object);
}

void ColliderProxy::Refresh() {
    version = transform.Version();
    // The exchange stands first because it must run even when the scale differs; otherwise the
    // flag would force another rebuild.
    const bool reshaped = std::exchange(stale, false) || transform.Scale() != scale;
    if (reshaped) {
        space.Remove(Object);
        const ColliderShape form = Owner.Shape();
        scale = transform.Scale();
        center = form.Center;
        Shape = shapes.Make(form, scale, carried || Owner.IsTrigger());
        Object.setCollisionShape(Shape.get());
    }
    const Vec3 position = transform.PointToWorld(center);
    const Quat rotation = transform.Rotation();
    if (IsInWorld(position) && IsFinite(rotation)) Object.setCenterOfMassTransform(ToBullet(position, rotation));
    moved = true;
    if (reshaped)
        Enter();
    else
        space.Moved(Object);
}

void ColliderProxy::Enter() {
    space.Remove(Object);
    // A carried collider is a ghost because the body's compound already collides in its place.
    role = IsSolid() && !carried ? Role::Obstacle : Role::Ghost;
    space.Add(Object, role);
}

void ColliderProxy::Prepare(float seconds) {
    if (const bool carriedNow = Body && Body->IsDynamic(); carriedNow != carried) {
        carried = carriedNow;
        stale = true;
    }
    Follow();
    if ((IsSolid() && !carried) != (role == Role::Obstacle)) Enter();
    Object.setFriction(Sane(Owner.Friction, 0, MaxFriction));
    Object.setRestitution(Sane(Owner.Bounce, 0, 1));
    if (role == Role::Obstacle && moved) space.WakeAround(Object);
    // Runs once more after the body is gone, to clear the velocity and the kinematic flag.
    if (Body || lastStep) UpdateVelocity(seconds);
    moved = false;
}

void ColliderProxy::UpdateVelocity(float seconds) {
    const bool pushes = Body && role == Role::Obstacle;
    btVector3 velocity(0, 0, 0);
    btVector3 spin(0, 0, 0);
    if (pushes && lastStep && moved)
        btTransformUtil::calculateVelocity(*lastStep, Object.getWorldTransform(), seconds, velocity, spin);
    // A move of 2 in 0.02 seconds is a speed of 100, so it pushes with nothing.
    const btScalar share = velocity.length() > MaxPushSpeed ? 0 : 1;
    Object.setLinearVelocity(velocity * share);
    Object.setAngularVelocity(spin * share);
    Object.setCollisionFlags(pushes ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT);
    lastStep = pushes ? std::optional(Object.getWorldTransform()) : std::nullopt;
}

} // namespace engine
