#pragma once

#include "game/Game.h"

namespace game {

/// The sums of strafe-jump movement. A subclass fills in the command, and moves its body by the velocity.
class StrafeMover : public Component {
public:
    static void Describe(TypeInfo<StrafeMover>& type);

    float friction = 6;
    float airAcceleration = 0.1f;
    float airDecceleration = 2;
    float airControl = 0.3f;
    float sideStrafeAcceleration = 50;
    float sideStrafeSpeed = 1;
    float jumpSpeed = 8;
    /// Divides the top speed in the air.
    float moveScale = 1;

protected:
    float CmdScale(float moveSpeed) const;
    Vec3 CommandAlong(const Transform& frame) const;
    /// Brakes as if the speed were at least `floor`.
    void ApplyFriction(float floor);
    /// True when it took the queued jump.
    bool GroundStep(float moveSpeed, float acceleration);
    /// `fullSpeed` is what a command of length 1 strives for.
    void AirStep(float fullSpeed);

    /// The latest walk command: x strafes, y walks.
    Vec2 command;
    Vec3 playerVelocity;
    bool wishJump = false;

private:
    void Accelerate(Vec3 direction, float wishSpeed, float acceleration);
    void AirControl(Vec3 wishDirection, float wishSpeed);
};

} // namespace game
