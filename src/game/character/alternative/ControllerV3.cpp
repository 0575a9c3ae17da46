/*
 * Walks a rigid body in fixed steps by correcting its level velocity while it has contact, and
 * applies its own gravity.
 */
#include "game/character/alternative/ControllerV3.h"

#include "engine/physics/RigidBody.h"
#include "game/character/alternative/WalkAxes.h"

#include <cmath>
#include <utility>

namespace game {

REGISTER_COMPONENT(ControllerV3, Component);

void ControllerV3::Describe(TypeInfo<ControllerV3>& type) {
    type.Field("rigidbody", &ControllerV3::rigidbody)
        .Field("speed", &ControllerV3::speed)
        .Field("gravity", &ControllerV3::gravity)
        .Field("maxVelocityChange", &ControllerV3::maxVelocityChange)
        .Field("canJump", &ControllerV3::canJump)
        .Field("jumpHeight", &ControllerV3::jumpHeight);
}

void ControllerV3::OnCreate() {
    rigidbody->FreezeRotation = true;
    // OnFixedUpdate adds the gravity, so the engine's would come on top of it.
    rigidbody->UseGravity = false;
}

void ControllerV3::OnFixedUpdate() {
    // Contact is used up by each step and must be reported again; without it the body keeps its
    // momentum.
    if (std::exchange(grounded, false)) Walk();
    rigidbody->AddForce(-Axis::Up * gravity * rigidbody->Mass);
}

void ControllerV3::Walk() {
    const Vec2 axes = WalkAxes();
    const Vec3 target = GetTransform().DirectionToWorld({axes.x, 0, axes.y}) * speed;
    Vec3 velocity = rigidbody->Velocity();
    // The vertical axis is left out so that falling is kept.
    for (const int axis : {0, 2})
        velocity[axis] += Clamp(target[axis] - velocity[axis], -maxVelocityChange, maxVelocityChange);
    // The launch speed that reaches jumpHeight under this gravity: height 2 and gravity 10 give
    // the root of 40, about 6.3.
    if (canJump && Input::IsHeld(KeyCode::Space)) velocity.y = std::sqrt(2 * jumpHeight * gravity);
    rigidbody->SetVelocity(velocity);
}

} // namespace game
