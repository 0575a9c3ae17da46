#pragma once

#include "game/character/StrafeMover.h"

namespace engine {
class CapsuleMover;
}

namespace game {

/// Strafe-jump movement for a capsule without a body, once a frame.
class ControllerV2 : public StrafeMover {
public:
    static void Describe(TypeInfo<ControllerV2>& type);
    ControllerV2() { airAcceleration = 2; }

    Ref<CapsuleMover> Character;
    float gravity = 20;
    float moveSpeed = 7;
    float runAcceleration = 14;
    float runDeacceleration = 10;
    bool grounded = false;
    /// The highest speed so far.
    float playerTopVelocity = 0;

private:
    void OnUpdate() override;
    void GroundMove();
    void AirMove();
};

} // namespace game
