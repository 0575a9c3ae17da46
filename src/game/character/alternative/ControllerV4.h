#pragma once

#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/Game.h"

namespace engine {
class Text;
}

namespace game {

/// How hard `ControllerV4` pushes.
struct MovementSettings {
    static void Describe(TypeInfo<MovementSettings>& type);

    void UpdateTargetSpeed(Vec2 input, bool grounded, bool surfing);
    /// 1 on level ground, easing to 0 at a wall.
    static float SlopeCurveModifier(float degrees);

    /// The body whose speed raises the push in the air.
    Ref<RigidBody> rg;
    float AirSpeed = 0;
    float SurfSpeed = 0;
    float ForwardSpeed = 8;
    float StrafeSpeed = 4;
    float RunMultiplier = 2;
    KeyCode RunKey = KeyCode::LeftShift;
    float JumpForce = 30;
    float CurrentTargetSpeed = 8;
};

/// How `ControllerV4` finds the ground.
struct AdvancedSettings {
    static void Describe(TypeInfo<AdvancedSettings>& type);

    float groundCheckDistance = 0.01f;
    float stickToGroundHelperDistance = 0.5f;
    bool airControl = false;
    /// The share by which the probe is thinner than the capsule.
    float shellOffset = 0;
};

/// Pushes a rigid body along the view, up slopes and along ramps tagged "Surf".
class ControllerV4 : public Component {
public:
    static void Describe(TypeInfo<ControllerV4>& type);

    Vec3 GravityVector{0, -20, 0};
    Ref<Transform> CameraTransform;
    /// Shows the speed, when given.
    Ref<Text> SpeedLabel;
    MovementSettings movementSettings;
    AdvancedSettings advancedSettings;
    bool m_IsGrounded = false;
    bool surfActive = false;

private:
    void OnStart() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void OnFixedUpdate() override;
    std::optional<Hit> ProbeDown(float beyondCapsule) const;
    void GroundCheck();
    void Push(Vec2 input);
    void JumpOrRest(Vec2 input);
    void StickToGround();

    Ref<RigidBody> m_RigidBody;
    Ref<CapsuleCollider> m_Capsule;
    Vec3 m_GroundContactNormal;
    bool m_Jump = false;
    bool m_Jumping = false;
    bool m_PreviouslyGrounded = false;
    float oldYRotation = 0;
};

} // namespace game
