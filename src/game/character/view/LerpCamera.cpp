/*
 * Eases a camera's field of view when aiming starts or ends, and moves a weapon camera between its
 * resting place and the weapon's sights. An aim event starts the Zoom routine, which calls the
 * virtual Zooming at each step, and LerpCamera turns that progress into AimLerp. Its own updates
 * then read AimLerp to place the anchor and to switch the camera off behind a sniper scope.
 */
#include "game/character/view/LerpCamera.h"

#include "engine/render/Camera.h"
#include "game/character/AimController.h"
#include "game/character/PersonController.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponGunBase.h"

namespace game {

REGISTER_COMPONENT(LerpCameraFOV, Component);
REGISTER_COMPONENT(LerpCamera, LerpCameraFOV);

namespace {

constexpr float ZoomSeconds = 0.2f;
/// Past this part of the zoom, a scope takes the weapon's place.
constexpr float ScopeShown = 0.8f;

} // namespace

void LerpCameraFOV::Describe(TypeInfo<LerpCameraFOV>& type) {
    type.Field("AimController", &LerpCameraFOV::AimController)
        .Field("FovCamera", &LerpCameraFOV::FovCamera)
        .Field("FOVSniperAim", &LerpCameraFOV::FOVSniperAim)
        .Field("FOVAim", &LerpCameraFOV::FOVAim)
        .Field("FOVNormal", &LerpCameraFOV::FOVNormal)
        .State("ZoomInProgress", &LerpCameraFOV::ZoomInProgress);
}

void LerpCameraFOV::OnCreate() {
    WeaponController = GetInParent<game::WeaponController>();
    AimController->OnAimCameraChanged.Add(this, &LerpCameraFOV::AimChanged);
}

bool LerpCameraFOV::HoldsSniper() const {
    const Ref<WeaponGunBase> gun = WeaponController ? WeaponController->CurrentWeapon.WeaponBase : nullptr;
    return gun && gun->CrosshairType == CrosshairType::Sniper;
}

void LerpCameraFOV::AimChanged(bool aim) {
    // Two routines at once would both write the field of view. The new one starts from the present
    // value, so a zoom reversed half-way does not make it jump.
    zoom.Stop();
    zoom = Start(Zoom(aim));
}

Routine LerpCameraFOV::Zoom(bool aim) {
    const float from = FovCamera->FieldOfView;
    // Chosen once, as the zoom begins. On the way from 60 to 20 the value is 40 after 0.1 of the
    // 0.2 seconds.
    const float to = !aim ? FOVNormal : HoldsSniper() ? FOVSniperAim : FOVAim;
    ZoomInProgress = true;
    for (float progress = 0;; progress = Clamp01(progress + Time::Delta() / ZoomSeconds)) {
        FovCamera->FieldOfView = Lerp(from, to, progress);
        Zooming(aim, progress);
        // Clamp01 turns any overshoot into exactly 1, so the equality can be relied on, and
        // Zooming has already had its final call.
        if (progress == 1) break;
        co_await NextFrame();
    }
    ZoomInProgress = false;
}

void LerpCamera::Describe(TypeInfo<LerpCamera>& type) {
    type.Field("Cam", &LerpCamera::FovCamera)
        .Field("CameraPosition", &LerpCamera::CameraPosition)
        .Field("Default", &LerpCamera::Default)
        .State("AimLerp", &LerpCamera::AimLerp);
}

void LerpCamera::Zooming(bool aim, float progress) {
    // The sights are not cleared when aiming ends, since the way back still starts from them.
    if (aim && WeaponController) sights = WeaponController->CurrentWeapon.AimPoint;
    AimLerp = aim ? progress : 1 - progress;
}

void LerpCamera::OnUpdate() {
    if (AimController->PersonController->CurrentPerson == Person::FirstPerson)
        FovCamera->SetEnabled(!HoldsSniper() || AimLerp <= ScopeShown);
}

void LerpCamera::OnLateUpdate() {
    // It follows the sights rather than hanging below them, so that it cannot be destroyed with the weapon.
    const Transform& target = sights ? *sights : *Default;
    CameraPosition->SetPosition(Lerp(Default->Position(), target.Position(), AimLerp));
    CameraPosition->SetRotation(Slerp(Default->Rotation(), target.Rotation(), AimLerp));
}

} // namespace game
