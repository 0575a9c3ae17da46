#pragma once

#include "engine/physics/ContactListener.h"
#include "game/Game.h"

namespace engine {
class RigidBody;
}

namespace game {

/// A trigger volume tagged "Water": floats the local client's loose bodies, and tells characters where they swim.
class WaterController : public Component, public ContactListener {
public:
    static void Describe(TypeInfo<WaterController>& type);

    /// Markers of the bottom and top of the floating zone, and of the height below which a character swims.
    Ref<Transform> FloatingMin, FloatingMax, FloatingPlayerMax;
    Vec3 up{0, 1, 0};
    float BounceDamp = 0.05f;
    /// A prefab shown at the top level where something falls in.
    Ref<SceneObject> Splash;
    float FloatingPlayerMaxY = 0;

private:
    struct WaterPool {
        Ref<Collider> collider;
        Ref<RigidBody> Rigidbody;
    };

    void OnCreate() override;
    void OnFixedUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    std::vector<WaterPool> Pool;
    float FloatingMinY = 0;
    float PhysicsGravityY = 0;
};

} // namespace game
