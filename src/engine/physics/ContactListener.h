#pragma once

#include "engine/physics/Collider.h"

namespace engine {

/// Two solid colliders touching, as one of them sees it.
struct Collision {
    Collider& Other;
    Vec3 Point;
    /// Points away from the other collider.
    Vec3 Normal;
    /// How fast the two were closing in when they met.
    float Speed = 0;
};

/// Derive a component from this too, to hear of the contacts of the colliders on its object and, on a body's object,
/// of all that body's colliders. Hooks run after each physics step, on enabled components. One of the two colliders
/// must have a body. Switching a collider off ends its contacts; destroying one ends them without a call.
class ContactListener {
public:
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    /// Each step of the contact, the first included.
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    /// Each step of the contact, the first included.
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(Collider& /*other*/) {}

protected:
    ~ContactListener() = default;
};

} // namespace engine
