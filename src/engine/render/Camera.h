#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// What a camera draws behind its objects. With `Nothing`, earlier cameras and the backdrop show through.
enum class CameraBackground { Sky, Nothing };

/// Draws the scene as seen along its object's forward axis. Screen points are pixels from the bottom left corner.
class Camera : public Component {
public:
    static void Describe(TypeInfo<Camera>& type);

    /// The first running camera tagged "MainCamera"; empty when there is none.
    static Ref<Camera> Main();

    /// Starts on the near plane.
    Ray ScreenRay(Vec2 point) const;
    /// z is the distance along the view, negative for a point behind the camera.
    Vec3 WorldToScreen(Vec3 point) const;
    /// The inverse of `WorldToScreen`.
    Vec3 ScreenToWorld(Vec3 point) const;
    Mat4 ViewProjection() const;

    /// Vertical, in degrees.
    float FieldOfView = 60;
    float Near = 0.1f;
    float Far = 600;
    /// Cameras draw from the lowest order to the highest, each in front of all that came before.
    float Order = 0;
    LayerMask Mask;
    CameraBackground Background = CameraBackground::Sky;

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
