#pragma once

#include "game/Game.h"

namespace engine {
class Camera;
}

namespace game {

class AimController;
class WeaponController;

/// Narrows a camera's field of view while the character aims.
class LerpCameraFOV : public Component {
public:
    static void Describe(TypeInfo<LerpCameraFOV>& type);

    Ref<game::AimController> AimController;
    Ref<Camera> FovCamera;
    float FOVSniperAim = 20;
    float FOVAim = 20;
    float FOVNormal = 60;
    bool ZoomInProgress = false;

protected:
    /// Runs each frame of a zoom, with its progress; the last time with 1.
    virtual void Zooming(bool /*aim*/, float /*progress*/) {}
    bool HoldsSniper() const;

    Ref<game::WeaponController> WeaponController;

private:
    void OnCreate() override;
    void AimChanged(bool aim);
    Routine Zoom(bool aim);

    RoutineHandle zoom;
};

/// Also brings the weapon camera to the held weapon's sights, and hides the weapon behind a scope.
class LerpCamera : public LerpCameraFOV {
public:
    static void Describe(TypeInfo<LerpCamera>& type);

    LerpCamera() { FOVSniperAim = 10; }

    /// The camera's anchor, and where that rests.
    Ref<Transform> CameraPosition, Default;
    /// From 0 at rest to 1 at the sights.
    float AimLerp = 0;

private:
    void OnUpdate() override;
    void OnLateUpdate() override;
    void Zooming(bool aim, float progress) override;

    Ref<Transform> sights;
};

} // namespace game
