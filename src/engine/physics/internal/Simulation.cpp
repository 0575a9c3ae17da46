/*
 * Keeps the proxies of all colliders and bodies and runs the physics step over them. A step first
 * settles which body each collider belongs to, then advances the space in equal slices and gathers
 * collisions after each. Only when the bodies have written their results do the colliders follow
 * and the triggers search. Listeners are called last, because their code may add or remove
 * colliders and bodies.
 */
#include "engine/physics/internal/Simulation.h"

#include "engine/scene/World.h"

#include <algorithm>

namespace engine {
namespace {

Simulation* currentSimulation = nullptr;

PhysicsSettings LoadSettings() {
    const Asset<PhysicsSettings> settings = Content::Load<PhysicsSettings>("World");
    return settings ? *settings : PhysicsSettings();
}

} // namespace

Simulation::Simulation() : Simulation(LoadSettings()) {}

Simulation::Simulation(const PhysicsSettings& settings) : Gravity(settings.Gravity), Space(settings) {
    currentSimulation = this;
}

Simulation::~Simulation() {
    currentSimulation = nullptr;
}

Simulation& Simulation::Current() {
    if (!currentSimulation) throw std::logic_error("There is no physics system");
    return *currentSimulation;
}

void Simulation::Add(Collider& collider) {
    places[&collider] = colliders.size();
    colliders.push_back(std::make_unique<ColliderProxy>(collider, nextSerial++, Space, shapes));
    // Makes `FindBodies` look again even though the scene tree may not have changed.
    treeVersion.reset();
}

void Simulation::Remove(const Collider& collider) {
    // Leaves a null in the list instead of erasing, so that the other indices in `places` stay
    // right until `DropRemoved`.
    if (const auto place = places.extract(&collider)) colliders[place.mapped()].reset();
}

void Simulation::Reshape(const Collider& collider) {
    if (const auto place = places.find(&collider); place != places.end()) colliders[place->second]->Invalidate();
}

void Simulation::Add(RigidBody& body) {
    bodies.push_back(std::make_unique<BodyProxy>(body, Space));
    treeVersion.reset();
}

void Simulation::Remove(const RigidBody& body) {
    // This shifts the indices held in `bodyOn`, and colliders may still point at the erased proxy;
    // the reset below has both renewed before the next advance.
    std::erase_if(bodies, [&](const auto& proxy) { return &proxy->Owner == &body; });
    treeVersion.reset();
}

void Simulation::Step(float seconds) {
    // Written this way round so that NaN is turned away too.
    if (!(seconds > 0)) return;
    Prepare(seconds);

    // The most demanding body decides for all: if three want 1, 4 and 2 advances of a 0.02 second
    // step, there are 4 of 0.005. Without bodies nothing is advanced, but triggers are still
    // searched.
    int advances = bodies.empty() ? 0 : 1;
    for (const auto& body : bodies) advances = std::max(advances, body->AdvancesWanted(seconds));
    for (int i = 0; i < advances; ++i) {
        Space.Advance(btScalar(seconds) / advances);
        contacts.GatherCollisions(Space);
        for (const auto& body : bodies) body->StayOutsideMeshes();
    }
    for (const auto& body : bodies) body->Finish();
    ShowBodies(1);

    FollowColliders();
    for (const auto& collider : colliders)
        if (collider->Owner.IsTrigger()) contacts.GatherOverlaps(Space, *collider);
    contacts.Report();
}

void Simulation::ShowBodies(float fraction) {
    // In two passes: showing a body moves the bodies below it, which must not count as a teleport.
    for (const auto& body : bodies) body->NoticeMoves();
    for (const auto& body : bodies) body->Show(fraction);
}

void Simulation::FollowColliders() {
    DropRemoved();
    for (const auto& collider : colliders) collider->Follow();
}

void Simulation::DropRemoved() {
    // Removing shrinks only `places`, so equal sizes mean that there are no gaps.
    if (colliders.size() == places.size()) return;
    std::size_t place = std::find(colliders.begin(), colliders.end(), nullptr) - colliders.begin();
    std::erase(colliders, nullptr);
    // Places before the first gap are still right. From A, null, C, only C is renumbered, from 2
    // to 1.
    for (; place < colliders.size(); ++place) places[&colliders[place]->Owner] = place;
}

void Simulation::FindBodies() {
    if (treeVersion == World::Current().TreeVersion()) return;
    treeVersion = World::Current().TreeVersion();
    bodyOn.clear();
    for (std::size_t i = 0; i < bodies.size(); ++i) bodyOn.push_back({&bodies[i]->Owner.Object(), i});
    std::sort(bodyOn.begin(), bodyOn.end());
    // Of two bodies on one object, the later one counts.
    const auto bodyOf = [&](const SceneObject* object) -> BodyProxy* {
        // Entries are sorted by object and then by index, so the one before the upper bound is the
        // object's latest body.
        const auto after =
            std::upper_bound(bodyOn.begin(), bodyOn.end(), object,
                             [](const SceneObject* key, const auto& entry) { return key < entry.first; });
        if (after == bodyOn.begin() || std::prev(after)->first != object) return nullptr;
        return bodies[std::prev(after)->second].get();
    };
    for (const auto& collider : colliders) {
        const SceneObject* object = &collider->Owner.Object();
        BodyProxy* body = nullptr;
        while (object && !(body = bodyOf(object))) object = object->Parent().Get();
        // The nearest body on the object itself or above it, or null if there is none.
        collider->Body = body;
    }
}

void Simulation::Prepare(float seconds) {
    DropRemoved();
    FindBodies();
    for (const auto& body : bodies) {
        body->NoticeMoves();
        body->Colliders.clear();
    }
    for (const auto& collider : colliders) {
        collider->Prepare(seconds);
        if (collider->Body && collider->IsSolid()) collider->Body->Colliders.push_back(collider.get());
    }
    // Comes last because each body needs its list of solid colliders complete.
    for (const auto& body : bodies) body->Prepare(seconds, Gravity);
}

} // namespace engine
