/*
 * Collects the pairs of colliders that touch during a step and turns them into enter, stay and
 * exit calls. Collisions and trigger overlaps go into one list, with each pair put in order of
 * serial number, so that it has the same key whichever way round it was found. The report sorts
 * that list, keeps one entry for each key and compares it with the list of the step before. All
 * gathering therefore has to come before the report, which leaves the current list empty for the
 * next step.
 */
#include "engine/physics/internal/Contacts.h"

#include "engine/physics/CapsuleMover.h"
#include "engine/physics/ContactListener.h"
#include "engine/physics/internal/BodyProxy.h"

#include <algorithm>

namespace engine {
namespace {

constexpr btScalar TouchDistance = 0.01;

bool CanMove(const ColliderProxy& collider) {
    return collider.Body || dynamic_cast<const CapsuleMover*>(&collider.Owner);
}

/// The closing speed that the contact's impulse stands for.
float SpeedOf(const btPersistentManifold& manifold) {
    // Dividing by one plus the restitution takes out the share of the impulse that made the bodies
    // bounce. A mass of 2 that hits an immovable body at speed 3 with restitution 0.5 takes an
    // impulse of 9; 9 / 1.5 * 0.5 gives 3 again.
    btScalar impulse = 0;
    for (int i = 0; i < manifold.getNumContacts(); ++i)
        impulse +=
            manifold.getContactPoint(i).m_appliedImpulse / (1 + manifold.getContactPoint(i).m_combinedRestitution);
    const btScalar lightness =
        btRigidBody::upcast(manifold.getBody0())->getInvMass() + btRigidBody::upcast(manifold.getBody1())->getInvMass();
    return static_cast<float>(impulse * lightness);
}

template <class Call>
void CallListenersOn(const SceneObject& object, const Call& call) {
    // By index: a hook may add components.
    for (std::size_t i = 0; i < object.Components().size(); ++i) {
        Component& component = *object.Components()[i];
        auto* listener = component.IsRunning() ? dynamic_cast<ContactListener*>(&component) : nullptr;
        if (listener) Guarded("a contact hook", [&] { call(*listener); });
    }
}

template <class Call>
void CallListeners(const Collider& collider, const Call& call) {
    CallListenersOn(collider.Object(), call);
    const Ref<RigidBody> body = collider.Body();
    // A body on the collider's own object has been reached by the call above and must not hear
    // twice.
    if (body && &body->Object() != &collider.Object()) CallListenersOn(body->Object(), call);
}

} // namespace

void Contacts::GatherCollisions(CollisionSpace& space) {
    for (const btPersistentManifold* manifold : space.Manifolds()) {
        for (int i = 0; i < manifold->getNumContacts(); ++i) {
            const btManifoldPoint& contact = manifold->getContactPoint(i);
            // A contact as `Seams::Smooth` leaves it, 1000 away and without impulse, is passed
            // over here.
            if (contact.getDistance() > TouchDistance && contact.m_appliedImpulse <= 0) continue;
            Add(Occupant::Of(*manifold->getBody0()).Part(contact.m_index0),
                Occupant::Of(*manifold->getBody1()).Part(contact.m_index1), FromBullet(contact.m_positionWorldOnB),
                FromBullet(contact.m_normalWorldOnB), SpeedOf(*manifold));
            break;
        }
    }
}

void Contacts::GatherOverlaps(CollisionSpace& space, ColliderProxy& trigger) {
    space.CollidersNear(trigger.Object, btVector3(0, 0, 0), near);
    for (ColliderProxy* other : near) {
        if (other == &trigger || (trigger.Body && trigger.Body == other->Body)) continue;
        if (!(CanMove(trigger) || CanMove(*other)) || !space.Touch(trigger, *other)) continue;
        // Two triggers that overlap are found once from each side; the report merges them because
        // their keys are equal.
        if (space.Overlap(trigger.Object, other->Object)) Add(trigger, *other, {}, {}, 0);
    }
}

void Contacts::Add(const ColliderProxy& a, const ColliderProxy& b, Vec3 point, Vec3 normal, float speed) {
    if (a.Serial > b.Serial) return Add(b, a, point, -normal, speed);
    // Being part of the key, this makes a pair whose collider becomes a trigger in mid-touch end
    // as a collision and begin as a trigger contact.
    const bool trigger = a.Owner.IsTrigger() || b.Owner.IsTrigger();
    now.push_back({{a.Serial, b.Serial, trigger}, a.Owner, b.Owner, point, normal, speed});
}

void Contacts::Report() {
    // Of several sightings of a pair, the hardest is kept.
    std::sort(now.begin(), now.end(),
              [](const Pair& a, const Pair& b) { return std::tie(a.Key, b.Speed) < std::tie(b.Key, a.Speed); });
    // The sort compares speeds the other way round, so of sightings with speeds 2 and 5 the 5
    // comes first and survives.
    now.erase(std::unique(now.begin(), now.end(), [](const Pair& a, const Pair& b) { return a.Key == b.Key; }),
              now.end());
    // The binary searches need both lists sorted by key; `before` was sorted when it was `now`.
    for (const Pair& pair : before)
        if (!std::binary_search(now.begin(), now.end(), pair)) Tell(pair, Stage::Exit);
    for (const Pair& pair : now) {
        if (!std::binary_search(before.begin(), before.end(), pair)) Tell(pair, Stage::Enter);
        Tell(pair, Stage::Stay);
    }
    before.swap(now);
    now.clear();
}

void Contacts::Tell(const Pair& pair, Stage stage) {
    if (!pair.First || !pair.Second) return;
    // An earlier hook of this step may have switched one off, say by picking it up.
    if (stage != Stage::Exit && !(pair.First->IsRunning() && pair.Second->IsRunning())) return;
    const bool trigger = std::get<bool>(pair.Key);
    const auto tell = [&](const Collider& own, const Collision& collision) {
        CallListeners(own, [&](ContactListener& to) {
            switch (stage) {
            case Stage::Enter: return trigger ? to.OnTriggerEnter(collision.Other) : to.OnCollisionEnter(collision);
            case Stage::Stay: return trigger ? to.OnTriggerStay(collision.Other) : to.OnCollisionStay(collision);
            case Stage::Exit: return trigger ? to.OnTriggerExit(collision.Other) : to.OnCollisionExit(collision.Other);
            }
        });
    };
    // Each side is given the normal that points towards itself.
    tell(*pair.First, {*pair.Second, pair.Point, pair.Normal, pair.Speed});
    tell(*pair.Second, {*pair.First, pair.Point, -pair.Normal, pair.Speed});
}

} // namespace engine
