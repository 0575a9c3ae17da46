/*
 * Drives a rigid body with impulses along the camera's view. Frames only gather input: OnUpdate
 * remembers a jump and OnLateUpdate turns the velocity with the body. The fixed step does the rest
 * in order: it probes the ground, picks a target speed, pushes, sets the damping, and then jumps,
 * rests or holds the body to the ground. The ground state and contact normal from the probe steer
 * all the later parts of that step, so the probe has to come first.
 */
#include "game/character/alternative/ControllerV4.h"

#include "engine/ui/Ui.h"
#include "game/character/alternative/WalkAxes.h"

namespace game {

REGISTER_COMPONENT(ControllerV4, Component);

namespace {
constexpr float GroundDamping = 5;
constexpr float AirShare = 0.1f;
constexpr float RestingSpeed = 1;
constexpr float SteepestGround = 85;
} // namespace

void MovementSettings::Describe(TypeInfo<MovementSettings>& type) {
    type.Field("rg", &MovementSettings::rg)
        .Field("AirSpeed", &MovementSettings::AirSpeed)
        .Field("SurfSpeed", &MovementSettings::SurfSpeed)
        .Field("ForwardSpeed", &MovementSettings::ForwardSpeed)
        .Field("StrafeSpeed", &MovementSettings::StrafeSpeed)
        .Field("RunMultiplier", &MovementSettings::RunMultiplier)
        .Field("RunKey", &MovementSettings::RunKey)
        .Field("JumpForce", &MovementSettings::JumpForce);
}

// The order of the cases matters: pure strafing wins even on a surf ramp or in the air. No input
// leaves the last target as it was. In the air the target grows with speed, so an AirSpeed of 3 at
// speed 4 gives 3 * 5 = 15.
void MovementSettings::UpdateTargetSpeed(Vec2 input, bool grounded, bool surfing) {
    if (input == Vec2()) return;
    CurrentTargetSpeed = input.y == 0 ? StrafeSpeed
                         : surfing    ? SurfSpeed
                         : grounded   ? ForwardSpeed
                                      : AirSpeed * (glm::length(rg->Velocity()) + 1);
    if (Input::IsHeld(RunKey)) CurrentTargetSpeed *= RunMultiplier;
}

float MovementSettings::SlopeCurveModifier(float degrees) {
    // The curve is flat at both ends: 30 degrees still leaves about 0.74, and 45 degrees leaves
    // 0.5.
    return 1 - glm::smoothstep(0.0f, 90.0f, degrees);
}

void AdvancedSettings::Describe(TypeInfo<AdvancedSettings>& type) {
    type.Field("groundCheckDistance", &AdvancedSettings::groundCheckDistance)
        .Field("stickToGroundHelperDistance", &AdvancedSettings::stickToGroundHelperDistance)
        .Field("airControl", &AdvancedSettings::airControl)
        .Field("shellOffset", &AdvancedSettings::shellOffset);
}

void ControllerV4::Describe(TypeInfo<ControllerV4>& type) {
    type.Field("GravityVector", &ControllerV4::GravityVector)
        .Field("CameraTransform", &ControllerV4::CameraTransform)
        .Field("SpeedLabel", &ControllerV4::SpeedLabel)
        .Field("movementSettings", &ControllerV4::movementSettings)
        .Field("advancedSettings", &ControllerV4::advancedSettings);
}

void ControllerV4::OnStart() {
    m_RigidBody = Get<RigidBody>();
    m_Capsule = Get<CapsuleCollider>();
    oldYRotation = GetTransform().Euler().y;
}

void ControllerV4::OnUpdate() {
    // Held until a fixed step clears it, because a frame may pass without one and the press would
    // be lost.
    if (Input::IsHeld(KeyCode::Space)) m_Jump = true;
    if (!SpeedLabel) return;
    const int hundredths = RoundToInt(glm::length(m_RigidBody->Velocity()) * 100);
    SpeedLabel->SetText(fmt::format("Speed: {}ups", hundredths / 100.0));
}

void ControllerV4::OnLateUpdate() {
    const float yaw = GetTransform().Euler().y;
    // Without air control a jump keeps its heading. The old yaw is still updated below, so a turn
    // made in the air is not applied on landing. A wrap from 359 to 1 degree gives -358, which is
    // the same rotation as 2.
    if (m_IsGrounded || advancedSettings.airControl)
        m_RigidBody->SetVelocity(AroundAxis(Axis::Up, yaw - oldYRotation) * m_RigidBody->Velocity());
    oldYRotation = yaw;
}

void ControllerV4::OnFixedUpdate() {
    GroundCheck();
    const Vec2 input = WalkAxes();
    movementSettings.UpdateTargetSpeed(input, m_IsGrounded, surfActive);
    if (input != Vec2() && (m_IsGrounded || advancedSettings.airControl)) Push(input);
    // Damping would eat into the jump, so it is lifted in the step that takes off as well as in
    // the air.
    m_RigidBody->Damping = m_IsGrounded && !m_Jump ? GroundDamping : 0;
    if (m_IsGrounded)
        JumpOrRest(input);
    else if (m_PreviouslyGrounded && !m_Jumping)
        StickToGround();
    m_Jump = false;
}

std::optional<Hit> ControllerV4::ProbeDown(float beyondCapsule) const {
    const float radius = m_Capsule->Radius();
    return Physics::SphereCast({GetTransform().Position(), -Axis::Up}, radius * (1 - advancedSettings.shellOffset),
                               m_Capsule->Height() / 2 - radius + beyondCapsule, {{}, Triggers::Ignore});
}

void ControllerV4::GroundCheck() {
    m_PreviouslyGrounded = m_IsGrounded;
    const std::optional<Hit> hit = ProbeDown(advancedSettings.groundCheckDistance);
    surfActive = hit && hit->Object().Tag() == "Surf";
    // A surf ramp is not ground, so it gets no damping, jump or rest, but its normal is still kept
    // for the push.
    m_IsGrounded = hit && !surfActive;
    m_GroundContactNormal = hit ? hit->Normal : Axis::Up;
    if (m_IsGrounded && !m_PreviouslyGrounded) m_Jumping = false;
}

void ControllerV4::Push(Vec2 input) {
    const Vec3 wanted = CameraTransform->Forward() * input.y + CameraTransform->Right() * input.x;
    // Normalizing after the projection keeps the push at full strength when the camera looks
    // steeply up or down.
    const Vec3 push = Normalized(ProjectOnPlane(wanted, m_GroundContactNormal)) * movementSettings.CurrentTargetSpeed;
    const float slope = MovementSettings::SlopeCurveModifier(AngleBetween(m_GroundContactNormal, Axis::Up));
    m_RigidBody->AddImpulse(m_IsGrounded || surfActive ? push * slope + GravityVector : push * AirShare);
}

void ControllerV4::JumpOrRest(Vec2 input) {
    const Vec3 velocity = m_RigidBody->Velocity();
    if (m_Jump) {
        // The vertical speed is replaced, not added to, so the jump is equally strong whether the
        // body was rising or sinking.
        m_RigidBody->SetVelocity({velocity.x, movementSettings.JumpForce, velocity.z});
        m_Jumping = true;
    } else if (input == Vec2() && glm::length(velocity) < RestingSpeed) {
        m_RigidBody->Stop();
    }
}

void ControllerV4::StickToGround() {
    const std::optional<Hit> hit = ProbeDown(advancedSettings.stickToGroundHelperDistance);
    if (hit && AngleBetween(hit->Normal, Axis::Up) < SteepestGround)
        m_RigidBody->SetVelocity(ProjectOnPlane(m_RigidBody->Velocity(), hit->Normal));
}

} // namespace game
