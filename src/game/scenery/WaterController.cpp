/*
 * Applies buoyancy to the bodies listed in Pool. Entering the trigger adds an entry and leaving
 * removes it, while each physics step drops entries whose body is gone and pushes the rest.
 * OnCreate has to run first, since it caches gravity and the lower height.
 */
#include "game/scenery/WaterController.h"

#include "engine/physics/Physics.h"
#include "engine/scene/Prefabs.h"
#include "game/character/Controller.h"
#include "network/VelmoraSyncView.h"

#include <cmath>

#include <algorithm>

namespace game {

REGISTER_COMPONENT(WaterController, Component);

namespace {
constexpr float MostDepthLift = 2;
}

void WaterController::Describe(TypeInfo<WaterController>& type) {
    type.Field("FloatingMin", &WaterController::FloatingMin)
        .Field("FloatingMax", &WaterController::FloatingMax)
        .Field("FloatingPlayerMax", &WaterController::FloatingPlayerMax)
        .Field("up", &WaterController::up)
        .Field("BounceDamp", &WaterController::BounceDamp)
        .Field("Splash", &WaterController::Splash)
        .State("FloatingPlayerMaxY", &WaterController::FloatingPlayerMaxY);
}

void WaterController::OnCreate() {
    PhysicsGravityY = -Physics::Gravity().y;
    FloatingMinY = FloatingMin->Position().y;
    FloatingPlayerMaxY = FloatingPlayerMax->Position().y;
}

void WaterController::OnTriggerEnter(Collider& other) {
    const Ref<RigidBody> body = other.Body();
    if (!body) return;
    const Vec3 at = other.GetTransform().Position();
    if (Splash) engine::Instantiate(*Splash, {.Position = Vec3(at.x, FloatingMax->Position().y, at.z)});
    const auto view = body->GetInChildren<VelmoraSyncView>();
    // Each client floats just the bodies whose view it owns; a collider with a Controller makes a
    // splash but gets no lift.
    if (view && view->IsMine() && !other.Get<Controller>()) Pool.push_back({other, body});
}

void WaterController::OnTriggerExit(Collider& other) {
    // Entries are kept per collider, so one collider leaving does not remove the entry of another
    // on the same body.
    const auto entry = std::ranges::find_if(Pool, [&](const WaterPool& one) { return one.collider == &other; });
    if (entry != Pool.end()) Pool.erase(entry);
}

void WaterController::OnFixedUpdate() {
    std::erase_if(Pool, [](const WaterPool& entry) { return !entry.Rigidbody; });
    for (const WaterPool& entry : Pool) {
        RigidBody& body = *entry.Rigidbody;
        const float height = body.CenterOfMass().y;
        const float submerged = 1 - InverseLerp(FloatingMinY, FloatingMax->Position().y, height);
        const float depth = Clamp(FloatingMinY - height, 0.0f, MostDepthLift);
        // The bracket is a factor on gravity. With the zone from 0 to 4, a body at height 1
        // sinking at speed 2 gets 0.75 + 0.1 + 0 = 0.85 at the default damping; at height -3,
        // depth is capped at 2.
        body.AddForce(up * PhysicsGravityY * (submerged - body.Velocity().y * BounceDamp + depth));
    }
}

} // namespace game
