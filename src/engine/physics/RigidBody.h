#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Moves its object by gravity, forces and contacts, in the shape of the colliders on and below it.
/// Setting the transform's position teleports the body, and setting its rotation turns it; neither changes its
/// velocity. The fields may be changed at any time. Values that are not finite are ignored.
class RigidBody : public Component {
public:
    static void Describe(TypeInfo<RigidBody>& type);

    Vec3 Velocity() const { return velocity; }
    void SetVelocity(Vec3 value);
    /// Degrees a second about each world axis.
    Vec3 Spin() const { return spin; }
    void SetSpin(Vec3 value);

    /// Pushes for the length of the next physics step.
    void AddForce(Vec3 force);
    /// Changes the velocity at once by `impulse` over the mass.
    void AddImpulse(Vec3 impulse);
    void AddVelocity(Vec3 change) { SetVelocity(velocity + change); }
    /// Brings the body to rest and drops the forces not yet applied.
    void Stop();

    /// In world space.
    Vec3 CenterOfMass() const;

    float Mass = 1;
    bool UseGravity = true;
    /// A kinematic body follows its transform and pushes others aside; it has no velocity of its own.
    bool IsKinematic = false;
    /// Contacts do not turn the body.
    bool FreezeRotation = false;
    /// Shows the object between its last two steps, so that it moves smoothly at any frame rate.
    bool Interpolate = true;
    /// The share of the velocity, and of the spin, that is lost each second.
    float Damping = 0;
    float AngularDamping = 0.05f;

private:
    friend class BodyProxy;

    void OnEnable() override;
    void OnDisable() override;
    float SafeMass() const;

    Vec3 velocity;
    Vec3 spin;
    /// What the forces since the last step add up to.
    Vec3 acceleration;
    /// From the object's position, along its axes.
    Vec3 massOffset;
};

} // namespace engine
