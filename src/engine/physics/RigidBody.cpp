/*
 * Keeps a body's velocity, spin and pending push between steps, and puts limits on what the
 * setters accept. Forces gather in the acceleration until the next step uses them, whereas
 * impulses change the velocity at once. Enabling enters the body in the current simulation and
 * disabling takes it out.
 */
#include "engine/physics/RigidBody.h"

#include "engine/physics/internal/Simulation.h"
#include "engine/scene/Transform.h"
#include "engine/scene/TypeInfo.h"

namespace engine {
namespace {

constexpr float MinMass = 0.001f;
constexpr float MaxMass = 1e6f;
constexpr float MaxSpeed = 500;
constexpr float MaxSpin = 36000;

} // namespace

REGISTER_COMPONENT(RigidBody, Component);

void RigidBody::Describe(TypeInfo<RigidBody>& type) {
    type.Field("Mass", &RigidBody::Mass)
        .Field("UseGravity", &RigidBody::UseGravity)
        .Field("IsKinematic", &RigidBody::IsKinematic)
        .Field("FreezeRotation", &RigidBody::FreezeRotation)
        .Field("Interpolate", &RigidBody::Interpolate)
        .Field("Damping", &RigidBody::Damping)
        .Field("AngularDamping", &RigidBody::AngularDamping)
        .Field("Velocity", &RigidBody::velocity)
        .Field("Spin", &RigidBody::spin)
        .State("Speed", [](const RigidBody& body) { return glm::length(body.velocity); })
        .Action("SetVelocity", &RigidBody::SetVelocity)
        .Action("AddImpulse", &RigidBody::AddImpulse)
        .Action("Stop", &RigidBody::Stop);
}

void RigidBody::SetVelocity(Vec3 value) {
    // The length is tested, not the parts: 1e20 is finite but its square overflows a float, so
    // such a vector is ignored, not clamped.
    if (std::isfinite(glm::length(value))) velocity = ClampLength(value, MaxSpeed);
}

void RigidBody::SetSpin(Vec3 value) {
    if (std::isfinite(glm::length(value))) spin = ClampLength(value, MaxSpin);
}

void RigidBody::AddForce(Vec3 force) {
    // Divided by the mass as it is now, so a later change of mass leaves earlier pushes as they
    // were.
    const Vec3 sum = acceleration + force / SafeMass();
    if (IsFinite(sum)) acceleration = sum;
}

void RigidBody::AddImpulse(Vec3 impulse) {
    AddVelocity(impulse / SafeMass());
}

void RigidBody::Stop() {
    velocity = spin = acceleration = Vec3();
}

Vec3 RigidBody::CenterOfMass() const {
    return GetTransform().Position() + GetTransform().DirectionToWorld(massOffset);
}

void RigidBody::OnEnable() {
    Simulation::Current().Add(*this);
}

void RigidBody::OnDisable() {
    Simulation::Current().Remove(*this);
}

// Never zero, since callers divide by it and Bullet takes a mass of zero for a static body.
float RigidBody::SafeMass() const {
    return Sane(Mass, MinMass, MaxMass);
}

} // namespace engine
