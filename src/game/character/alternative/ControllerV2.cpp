/*
 * Runs StrafeMover once a frame: it reads the jump key and the ground state, lets the matching
 * step change the velocity, and only then moves the capsule by it.
 */
#include "game/character/alternative/ControllerV2.h"

#include "engine/physics/CapsuleMover.h"
#include "game/character/alternative/WalkAxes.h"

namespace game {

REGISTER_COMPONENT(ControllerV2, StrafeMover);

void ControllerV2::Describe(TypeInfo<ControllerV2>& type) {
    type.Field("Character", &ControllerV2::Character)
        .Field("gravity", &ControllerV2::gravity)
        .Field("moveSpeed", &ControllerV2::moveSpeed)
        .Field("runAcceleration", &ControllerV2::runAcceleration)
        .Field("runDeacceleration", &ControllerV2::runDeacceleration);
}

void ControllerV2::OnUpdate() {
    wishJump = Input::IsHeld(KeyCode::Space);
    grounded = Character->IsGrounded();
    grounded ? GroundMove() : AirMove();
    Character->Move(playerVelocity * Time::Delta());
    playerTopVelocity = std::max(playerTopVelocity, glm::length(playerVelocity));
}

void ControllerV2::GroundMove() {
    // Friction is skipped while a jump is wanted, so landing with Space held keeps the speed.
    if (!wishJump) ApplyFriction(runDeacceleration);
    command = WalkAxes();
    GroundStep(moveSpeed, runAcceleration);
}

void ControllerV2::AirMove() {
    const float scale = CmdScale(moveSpeed);
    command = WalkAxes();
    AirStep(scale * moveSpeed);
    // This builds up only in the air, since GroundStep overwrites the vertical speed.
    playerVelocity.y -= gravity * Time::Delta();
}

} // namespace game
