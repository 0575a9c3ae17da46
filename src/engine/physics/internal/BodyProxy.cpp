/*
 * Carries a body's state from its component into a Bullet rigid body before a step and back
 * afterwards. Prepare rebuilds the compound shape if the colliders changed, places the object if
 * something displaced it, then pushes mass and motion; StayOutsideMeshes corrects it after an
 * advance, and Finish stores the result. Three poses link this to the scene: previous and current
 * bracket the last step for Show, while shown lets NoticeMoves recognise a transform that other
 * code has changed.
 */
#include "engine/physics/internal/BodyProxy.h"

namespace engine {
namespace {

/// Differences below these are rounding, not moves.
constexpr float SamePlace = 1e-4f;
constexpr float SameRotation = 1e-6f;
constexpr btScalar SameOffset = 2e-3;

constexpr btScalar SleepSpeed = 0.05;
constexpr btScalar SleepSpin = 0.1;
/// In one advance a body travels at most this share of its half thickness.
constexpr btScalar MaxTravel = 0.6;
/// A body that would need more is swept instead.
constexpr int MaxAdvances = 8;

// Two rows of a rotation settle the third, so only two are compared.
bool IsNear(const btTransform& a, const btTransform& b) {
    return a.getOrigin().distance(b.getOrigin()) < SameOffset &&
           a.getBasis()[0].distance(b.getBasis()[0]) + a.getBasis()[1].distance(b.getBasis()[1]) < SameOffset;
}

// The share of speed left after a step: damping 0.5 over 0.02 seconds keeps 0.99.
float Kept(float damping, float seconds) {
    return 1 - Sane(damping * seconds, 0, 1);
}

} // namespace

BodyProxy::BodyProxy(RigidBody& owner, CollisionSpace& space) : Owner(owner), space(space) {
    object.setUserPointer(static_cast<Occupant*>(this));
    object.setFlags(BT_DISABLE_WORLD_GRAVITY);
    object.setSleepingThresholds(SleepSpeed, SleepSpin);
    NoticeMoves();
}

BodyProxy::~BodyProxy() {
    space.Remove(object);
}

void BodyProxy::NoticeMoves() {
    const Pose now{Owner.GetTransform().Position(), Owner.GetTransform().Rotation()};
    if (glm::distance(now.Position, shown.Position) > SamePlace && IsInWorld(now.Position)) {
        // Both ends move together, so that Show does not glide from the old place to the new one.
        previous.Position = current.Position = shown.Position = now.Position;
        displaced = true;
    }
    if (const Quat change = now.Rotation - shown.Rotation; glm::dot(change, change) > SameRotation * SameRotation) {
        previous.Rotation = current.Rotation = shown.Rotation = now.Rotation;
        displaced = true;
    }
}

void BodyProxy::Show(float fraction) {
    if (!IsDynamic()) {
        previous = current = shown;
        return;
    }
    const bool between = Owner.Interpolate && fraction < 1;
    Transform& transform = Owner.GetTransform();
    const Vec3 position = between ? Lerp(previous.Position, current.Position, fraction) : current.Position;
    const bool turning = between && previous.Rotation != current.Rotation;
    const Quat rotation = turning ? Lerp(previous.Rotation, current.Rotation, fraction) : current.Rotation;
    if (position != transform.Position()) transform.SetPosition(position);
    if (rotation != transform.Rotation()) transform.SetRotation(rotation);
    shown = {transform.Position(), transform.Rotation()};
}

void BodyProxy::Prepare(float seconds, Vec3 gravity) {
    if (!IsDynamic()) {
        space.Remove(object);
        Owner.Stop();
        return;
    }
    layer = Colliders.empty() ? Owner.Object().Layer() : Colliders.front()->Layer();
    if (!object.getBroadphaseHandle() || !HasSamePieces()) Assemble();
    if (displaced) Place();
    PushMass();
    PushMotion(seconds, gravity);
    advancedFrom = object.getCenterOfMassTransform();
}

btTransform BodyProxy::OffsetOf(const ColliderProxy& collider) const {
    // The colliders stand where the transform was left, so offsets are taken from the shown pose,
    // not the current one.
    return ToBullet(shown.Position, shown.Rotation).inverseTimes(collider.Object.getWorldTransform());
}

bool BodyProxy::HasSamePieces() const {
    return std::equal(pieces.begin(), pieces.end(), Colliders.begin(), Colliders.end(),
                      [this](const Piece& piece, const ColliderProxy* collider) {
                          // Pieces share ownership of their shapes, so a freed address cannot come
                          // back as a different shape and pass for the same one.
                          return piece.Shape == collider->Shape && IsNear(piece.Offset, OffsetOf(*collider));
                      });
}

void BodyProxy::Assemble() {
    // Out of the space first: the next line destroys the compound that the object may still point
    // to.
    space.Remove(object);
    shape = std::make_unique<btCompoundShape>(false);
    pieces.clear();
    for (const ColliderProxy* collider : Colliders) {
        pieces.push_back({collider->Shape, OffsetOf(*collider)});
        shape->addChildShape(pieces.back().Offset, collider->Shape.get());
    }

    // Bullet turns a body about its origin, so the pieces are arranged around the middle of their bounds.
    btVector3 min, max;
    shape->getAabb(btTransform::getIdentity(), min, max);
    // Bounds from 0 to 4 have their middle at 2, so a piece at 1 moves to -1 and the mass offset
    // becomes 2.
    const btVector3 middle = (min + max) / 2;
    for (int i = 0; i < shape->getNumChildShapes(); ++i)
        shape->updateChildTransform(i, btTransform(btMatrix3x3::getIdentity(), -middle) * pieces[i].Offset);
    Owner.massOffset = FromBullet(middle);
    // Without pieces there is nothing to collide, and the huge value keeps AdvancesWanted at 1.
    thickness = pieces.empty() ? WorldRadius : (max - min)[(max - min).minAxis()] / 2;

    object.setCollisionShape(shape.get());
    object.setCcdMotionThreshold(thickness);
    object.setCcdSweptSphereRadius(thickness / 2);
    space.Add(object, Role::Mover);
    displaced = true;
}

void BodyProxy::Place() {
    space.WakeAround(object);
    object.setCenterOfMassTransform(ToBullet(current.Position + current.Rotation * Owner.massOffset, current.Rotation));
    object.activate();
    displaced = false;
}

void BodyProxy::PushMass() {
    const btScalar mass = Owner.SafeMass();
    btVector3 inertia(mass, mass, mass);
    // A single shape gives its own inertia; a compound only estimates one from its bounding box.
    if (pieces.size() == 1) pieces.front().Shape->calculateLocalInertia(mass, inertia);
    if (pieces.size() > 1) shape->calculateLocalInertia(mass, inertia);
    // Bullet reads zero inertia as infinite, so no contact can turn the body.
    object.setMassProps(mass, Owner.FreezeRotation ? btVector3(0, 0, 0) : inertia);
    object.updateInertiaTensor();
    if (Colliders.empty()) return;
    object.setFriction(Colliders.front()->Object.getFriction());
    object.setRestitution(Colliders.front()->Object.getRestitution());
}

void BodyProxy::PushMotion(float seconds, Vec3 gravity) {
    // The registered fields point straight at these members, past the setters' checks.
    if (!IsFinite(Owner.velocity) || !IsFinite(Owner.spin)) Owner.Stop();
    const btVector3 pull = ToBullet(Owner.UseGravity ? gravity : Vec3());
    // Taken out as it is used, so a force lasts one step: 10 on a mass of 2 for 0.02 seconds adds
    // 0.1.
    Owner.AddVelocity(std::exchange(Owner.acceleration, Vec3()) * seconds);
    const bool spun = !object.isActive() && Owner.spin != Vec3();
    // Setting a velocity does not wake a sleeping Bullet body, so a change made since Finish has
    // to be noticed here.
    if (spun || pull != object.getGravity() || Owner.velocity != FromBullet(object.getLinearVelocity()))
        object.activate();
    object.setGravity(pull);
    object.setLinearVelocity(ToBullet(Owner.velocity * Kept(Owner.Damping, seconds)));
    const float spinKept = Owner.FreezeRotation ? 0 : Kept(Owner.AngularDamping, seconds);
    object.setAngularVelocity(ToBullet(Owner.spin * Radians(spinKept)));
}

int BodyProxy::AdvancesWanted(float seconds) const {
    if (!IsDynamic()) return 1;
    // A thickness of 0.5 allows 0.3 an advance, so a speed of 25 for 0.02 seconds, a travel of
    // 0.5, wants 2 advances.
    const btScalar wanted = object.getLinearVelocity().length() * seconds / (thickness * MaxTravel);
    return Clamp(TruncateToInt(std::ceil(wanted)), 1, MaxAdvances);
}

void BodyProxy::StayOutsideMeshes() {
    if (!IsDynamic() || pieces.empty()) return;
    if (const auto face = space.FaceEntered(object, advancedFrom.getOrigin(), object.getCenterOfMassPosition())) {
        const btVector3 velocity = object.getLinearVelocity();
        // Removes only the part heading into the face: (3, -4, 0) against a normal of (0, 1, 0)
        // becomes (3, 0, 0).
        object.setLinearVelocity(velocity - *face * std::min<btScalar>(velocity.dot(*face), 0));
        // Lifted clear: half sunk, it would be held from below as much as from above.
        object.setCenterOfMassTransform(
            btTransform(advancedFrom.getBasis(), advancedFrom.getOrigin() + *face * thickness));
    }
    advancedFrom = object.getCenterOfMassTransform();
}

void BodyProxy::Finish() {
    // Set even for a sleeping body, whose two poses then agree and show no motion.
    previous = current;
    if (!IsDynamic()) return;
    Owner.SetVelocity(FromBullet(object.getLinearVelocity()));
    Owner.SetSpin(FromBullet(object.getAngularVelocity()) * Degrees(1));
    if (!object.isActive()) return;
    if (!Owner.FreezeRotation) current.Rotation = FromBullet(object.getOrientation());
    current.Position = FromBullet(object.getCenterOfMassPosition()) - current.Rotation * Owner.massOffset;
    if (IsInWorld(current.Position) && IsFinite(current.Rotation)) return;
    // A lost body returns to its last good pose, and the next Prepare puts the Bullet object back
    // there.
    current = previous;
    displaced = true;
}

// Indices follow the order in which Assemble added the children. One out of range gives the first,
// and the lookup throws if there are no colliders.
ColliderProxy& BodyProxy::Part(int index) {
    return *Colliders.at(index >= 0 && index < std::ssize(Colliders) ? index : 0);
}

} // namespace engine
