/*
 * On the owner's copy, polls the right mouse button each frame to start and stop aiming. Changes
 * go through `SetAim`, which applies them here and sends the same call to the other copies, so
 * flag and event stay together.
 */
#include "game/character/AimController.h"

#include "game/character/Mobile.h"
#include "game/character/PersonController.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponGunBase.h"

namespace game {

REGISTER_COMPONENT(AimController, Component);

void AimController::Describe(TypeInfo<AimController>& type) {
    type.Field("RView", &AimController::RView)
        .Field("mobile", &AimController::mobile)
        .Field("PersonController", &AimController::PersonController)
        .State("Aim", &AimController::Aim)
        .Remote("InvokeOnAimCameraChanged", &AimController::InvokeOnAimCameraChanged);
}

void AimController::OnCreate() {
    WeaponController = Get<game::WeaponController>();
    // Copies of other players stop here, so they neither take over `instance` nor react to weapon
    // changes.
    if (!RView->IsMine()) return;
    instance = this;
    if (WeaponController)
        WeaponController->OnWeaponChanged.Add(this, [this](TypeOfWeapon) {
            if (Aim) SetAim(false);
        });
}

void AimController::OnUpdate() {
    if (mobile->GetKeyDown(KeyCode::Mouse1) && CanToggle())
        SetAim(!Aim);
    else if (Aim && MustStop())
        SetAim(false);
}

// Third person needs only a weapon that can aim; first person also needs its weapon object, not
// being destroyed and not barring aim.
bool AimController::CanToggle() const {
    const WeaponCurrent& held = WeaponController->CurrentWeapon;
    if (!WeaponController->HasLastWeapon || !held.Weapon.CanAIM) return false;
    const Person view = PersonController->CurrentPerson;
    return view == Person::ThirdPerson ||
           (view == Person::FirstPerson && !held.DestroyInProgress && held.WeaponBase && !held.WeaponBase->DisableAIM);
}

bool AimController::MustStop() const {
    const WeaponCurrent& held = WeaponController->CurrentWeapon;
    const bool forbidden = PersonController->CurrentPerson == Person::FirstPerson && !held.DestroyInProgress &&
                           held.WeaponBase && held.WeaponBase->DisableAIM;
    // Aiming lasts only while the button is held. A `Walk.y` of exactly 1 keeps it; anything above
    // ends it.
    return WeaponController->ReloadingNaw || mobile->Walk.y > 1 || forbidden || !mobile->GetKey(KeyCode::Mouse1);
}

void AimController::SetAim(bool aim) {
    InvokeOnAimCameraChanged(aim);
    // Sent to the others only, since the direct call has already raised the event here.
    RView->RPC("InvokeOnAimCameraChanged", *this, RpcTarget::Others, aim);
}

void AimController::InvokeOnAimCameraChanged(bool b) {
    Aim = b;
    OnAimCameraChanged.Raise(b);
}

} // namespace game
