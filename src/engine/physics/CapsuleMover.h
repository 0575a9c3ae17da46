#pragma once

#include "engine/physics/Collider.h"

namespace engine {

struct Hit;

/// An upright capsule without a body that code moves by hand: it stops at solid colliders and slides along them.
class CapsuleMover : public CapsuleCollider {
public:
    static void Describe(TypeInfo<CapsuleMover>& type);

    /// Moves the object as far as it can, in world space.
    void Move(Vec3 motion);
    /// Whether the last move ended on ground no steeper than `SlopeLimit`.
    bool IsGrounded() const { return grounded; }

    float SlopeLimit = 45;

private:
    std::optional<Hit> Sweep(Vec3 direction, float distance) const;
    bool IsGround(const Hit& hit) const;

    bool grounded = false;
};

} // namespace engine
