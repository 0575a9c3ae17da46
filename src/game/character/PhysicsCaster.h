#pragma once

#include "engine/physics/Physics.h"
#include "game/Game.h"
#include "game/framework/Callbacks.h"

namespace engine {
class Camera;
}

namespace game {

class Mobile;

/// Finds, once a frame, what the centre of the view points at and what the player clicked.
class PhysicsCaster : public Component {
public:
    static void Describe(TypeInfo<PhysicsCaster>& type);

    /// Each hit is empty when its ray found nothing in this frame.
    const Hit& HitCenter() const { return hitCenter; }
    bool HitedCenter() const { return static_cast<bool>(hitCenter.Collider); }
    const Hit& HitMousePosition() const { return hitMousePosition; }
    bool HitedMouse() const { return static_cast<bool>(hitMousePosition.Collider); }

    void InvokeOnCameraCenterHited(Hit hit, Ref<Transform> tr) const { OnCameraCenterHited.Raise(hit, tr); }
    void InvokeOnCameraClickHited(Hit hit, Ref<Transform> tr) const { OnCameraClickHited.Raise(hit, tr); }
    void InvokeOnMouseCameraClickHited(Hit hit, Ref<Transform> tr) const { OnCameraMouseClickHited.Raise(hit, tr); }

    Ref<Transform> CameraCenter;
    Ref<Camera> GameCamera;
    Ref<Mobile> mobile;
    LayerMask Mask;
    float CastDistance = 300;
    float CastClickDistance = 5;

    /// Every frame in which the centre ray hits.
    VoidHitTransform OnCameraCenterHited;
    /// On a click while the centre ray hits.
    VoidHitTransform OnCameraClickHited;
    /// On a click whose ray through the pointer hits.
    VoidHitTransform OnCameraMouseClickHited;

private:
    void OnStart() override;
    void OnUpdate() override;

    Hit hitCenter;
    Hit hitMousePosition;
};

} // namespace game
