/*
 * Holds the three ways a spectator sees the game, of which the one that matches the camera's
 * CurrentPerson is enabled. All of them listen to the mode and player events of SpectratorCamera,
 * and each change runs the same refresh in every view. Free flight turns the camera in the update
 * and moves a rigid body in the fixed update; the other two place the camera in the late update
 * from the watched character. Present switches a character between its inside and outside looks.
 */
#include "game/character/spectator/SpectratorViews.h"

#include "engine/input/Input.h"
#include "engine/physics/RigidBody.h"
#include "game/character/ModelController.h"
#include "game/character/spectator/SpectratorCamera.h"
#include "game/character/spectator/SpectratorInput.h"
#include "game/character/sync/SyncItems.h"
#include "game/match/CurrentMenu.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponGunBase.h"

namespace game {

REGISTER_COMPONENT(SpectratorView, Component);
REGISTER_COMPONENT(SpectratorMouse, SpectratorView);
REGISTER_COMPONENT(SpectratorFirstPerson, SpectratorView);
REGISTER_COMPONENT(SpectratorThirdPerson, SpectratorView);

namespace {

constexpr float FullTurn = 360;

/// Shows a character as its own player sees it, or as everybody else does.
void Present(WeaponController& player, bool fromInside) {
    if (const auto gun = player.CurrentWeapon.WeaponBase) {
        gun->HideGun(fromInside ? Person::ThirdPerson : Person::FirstPerson);
        fromInside ? gun->ShowGunToPerson(Person::FirstPerson) : gun->ShowGunToAll(Person::ThirdPerson);
    }
    if (player.WeaponCamera) player.WeaponCamera->SetActive(fromInside);
    if (const auto model = player.Model->ModelInfo) fromInside ? model->HideModel() : model->ShowModel();
    if (const auto items = player.Get<SyncItems>()) fromInside ? items->HideHat() : items->ShowHat();
}

} // namespace

void SpectratorView::Describe(TypeInfo<SpectratorView>& type) {
    type.Field("Spectrator", &SpectratorView::Spectrator)
        .Field("input", &SpectratorView::input)
        .Field("CameraTransform", &SpectratorView::CameraTransform);
}

void SpectratorView::OnCreate() {
    // Runs for disabled views as well, because this is how a view gets enabled again.
    const auto refresh = [this] {
        SetEnabled(Spectrator->CurrentPerson == mode);
        // The enabled view first gives every character its outside look, which undoes the inside
        // look of whoever was watched before. First person then sets it again for its own player
        // in the late update.
        if (IsEnabled())
            for (const auto& player : SpectratorCamera::Players()) Present(*player, false);
        Refresh();
    };
    Spectrator->OnCameraPersonChanged.Add(this, [refresh](Person) { refresh(); });
    Spectrator->OnNewID.Add(this, [refresh](int) { refresh(); });
    SetEnabled(Spectrator->CurrentPerson == mode);
}

void SpectratorMouse::Describe(TypeInfo<SpectratorMouse>& type) {
    type.Field("rg", &SpectratorMouse::rg)
        .Field("Speed", &SpectratorMouse::Speed)
        .Field("smoothing", &SpectratorMouse::smoothing)
        .Field("clampInDegrees", &SpectratorMouse::clampInDegrees)
        .State("mouseAbsolute", &SpectratorMouse::mouseAbsolute);
}

void SpectratorMouse::Refresh() {
    // While another view places the camera, the body is kinematic, so that physics does not move
    // it.
    rg->IsKinematic = !IsEnabled();
    // Flies on from wherever another view left the camera.
    const Vec3 angles = CameraTransform->Euler();
    mouseAbsolute = {angles.y, -AngleDifference(0, angles.x)};
}

void SpectratorMouse::OnUpdate() {
    if (CurrentMenu::instance->theMenu() != "Game" || CurrentMenu::instance->MouseLocked) return;
    // The input has applied the inversion already.
    const Vec2 wanted = input->MouseRaw * input->Sensitivity * smoothing;
    smoothMouse = {Lerp(smoothMouse.x, wanted.x, 1 / smoothing.x), Lerp(smoothMouse.y, wanted.y, 1 / smoothing.y)};
    mouseAbsolute += smoothMouse;
    // Halved only after it was added, so pitch carries over less of its motion into the next frame
    // than yaw does.
    smoothMouse.y /= 2;
    // The range is split evenly around zero: 180 allows pitch from -90 to 90. A range of 360 skips
    // the clamp, and yaw may grow past a full turn.
    for (const int axis : {0, 1})
        if (const float range = clampInDegrees[axis]; range < FullTurn)
            mouseAbsolute[axis] = Clamp(mouseAbsolute[axis], -range / 2, range / 2);
    CameraTransform->SetEuler({-mouseAbsolute.y, mouseAbsolute.x, 0});
}

void SpectratorMouse::OnFixedUpdate() {
    // Control is read straight from the keyboard, without the player's bindings. At the default
    // Speed a walk of 1 gives 20, Shift's 2 gives 40, and Control halves either.
    const Vec2 walk = input->Walk * Speed * (Input::IsHeld(KeyCode::LeftControl) ? 0.5f : 1.0f);
    rg->SetVelocity(CameraTransform->DirectionToWorld({walk.x, 0, walk.y}));
}

void SpectratorFirstPerson::OnLateUpdate() {
    const auto watched = Spectrator->Watched();
    if (!watched) return;
    CameraTransform->SetPosition(watched->FirstPersonCamera->Position());
    CameraTransform->SetRotation(watched->FirstPersonCamera->Rotation());
    // Repeated in every frame, so a gun or model that the player changes to while being watched
    // gets the inside look too.
    Present(*watched, true);
}

void SpectratorThirdPerson::Describe(TypeInfo<SpectratorThirdPerson>& type) {
    type.Field("Rig", &SpectratorThirdPerson::Rig).Field("zoomSpeed", &SpectratorThirdPerson::zoomSpeed);
}

void SpectratorThirdPerson::OnLateUpdate() {
    const auto watched = Spectrator->Watched();
    if (!watched || !watched->Model->ModelCenter) return;
    Rig.Turn(input->MouseRaw * input->Sensitivity);
    // The wheel's sign is turned round: a scroll of 0.1 at the default zoomSpeed passes -0.5.
    Rig.Place(*CameraTransform, watched->Model->ModelCenter->Position(), -input->DeltaDistance * zoomSpeed);
}

} // namespace game
