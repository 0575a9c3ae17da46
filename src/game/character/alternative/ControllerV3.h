#pragma once

#include "engine/physics/ContactListener.h"
#include "game/Game.h"

namespace engine {
class RigidBody;
}

namespace game {

/// Walks a rigid body by setting its velocity. Whatever it touches counts as ground.
class ControllerV3 : public Component, public ContactListener {
public:
    static void Describe(TypeInfo<ControllerV3>& type);

    Ref<RigidBody> rigidbody;
    float speed = 10;
    float gravity = 10;
    /// Along each level axis, in one step.
    float maxVelocityChange = 10;
    bool canJump = true;
    float jumpHeight = 2;

private:
    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnCollisionStay(const Collision&) override { grounded = true; }
    void Walk();

    bool grounded = false;
};

} // namespace game
