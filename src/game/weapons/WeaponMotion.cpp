/*
 * Moves the held weapon in three independent ways: the kick of a shot, the sway that follows the
 * mouse, and the swing down and up. Each component writes the local rotation of its own transform.
 * Kick and sway are eased a little in every frame and heed the look lock, while the swing is a
 * timed routine. The sway also moves the weapon's attach point between pivots, on the controller's
 * events before and after a spawn.
 */
#include "game/weapons/WeaponMotion.h"

#include "game/character/Mobile.h"
#include "game/match/CurrentMenu.h"
#include "game/weapons/WeaponController.h"

#include <algorithm>

namespace game {
namespace {

constexpr float RecoilGain = 10;
constexpr float SettleShare = 0.5f;
constexpr float LockedSwayRate = 15;
constexpr float SwingSeconds = 0.5f;

// Without a menu the look counts as free.
bool IsLookLocked() {
    return CurrentMenu::instance && CurrentMenu::instance->MouseLocked;
}

} // namespace

REGISTER_COMPONENT(WeaponRecoil, Component);
REGISTER_COMPONENT(WeaponPivotAnimation, Component);
REGISTER_COMPONENT(WeaponUpDown, Component);

void WeaponRecoil::Describe(TypeInfo<WeaponRecoil>& type) {
    type.Field("RecoilTransform", &WeaponRecoil::RecoilTransform)
        .Field("RecoilSpeed", &WeaponRecoil::RecoilSpeed)
        .Field("MaxRecoil", &WeaponRecoil::MaxRecoil)
        .Field("ReturnSpeed", &WeaponRecoil::ReturnSpeed);
}

// Adds to a budget, not to an angle: `activeRecoil` sets how long the kick lasts, and `MaxRecoil`
// how far it may turn. A budget of 0.2 with a `ReturnSpeed` of 2 lasts 0.1 seconds.
void WeaponRecoil::AddRecoil(float howMuch) {
    activeRecoil += Time::Delta() * RecoilGain * howMuch;
}

void WeaponRecoil::OnUpdate() {
    // A locked look freezes the kick where it is, with its budget unspent.
    if (IsLookLocked()) return;
    const float step = Time::Delta() * RecoilSpeed;
    if (activeRecoil > 0) {
        lastRotation = Slerp(lastRotation, AroundAxis(Axis::Right, MaxRecoil), step);
        activeRecoil -= Time::Delta() * ReturnSpeed;
    } else {
        // The last subtraction can end below zero, which would swallow part of the next kick.
        activeRecoil = 0;
        lastRotation = Slerp(lastRotation, Quat(), step * SettleShare);
    }
    RecoilTransform->SetLocalRotation(lastRotation);
}

void WeaponPivotPoint::Describe(TypeInfo<WeaponPivotPoint>& type) {
    type.Field("Weapon", &WeaponPivotPoint::Weapon)
        .Field("Parrent", &WeaponPivotPoint::Parrent)
        .Field("Enabled", &WeaponPivotPoint::Enabled);
}

void WeaponPivotAnimation::Describe(TypeInfo<WeaponPivotAnimation>& type) {
    type.Field("WeaponController", &WeaponPivotAnimation::WeaponController)
        .Field("MainAttachPoint", &WeaponPivotAnimation::MainAttachPoint)
        .Field("WeaponAttachPoint", &WeaponPivotAnimation::WeaponAttachPoint)
        .Field("PivotPoints", &WeaponPivotAnimation::PivotPoints)
        .Field("DefaultPivot", &WeaponPivotAnimation::DefaultPivot)
        .Field("mobile", &WeaponPivotAnimation::mobile)
        .Field("MinLimit", &WeaponPivotAnimation::MinLimit)
        .Field("MaxLimit", &WeaponPivotAnimation::MaxLimit)
        .Field("SpeedPower", &WeaponPivotAnimation::SpeedPower);
}

void WeaponPivotAnimation::OnCreate() {
    WeaponController->BeforeNewWeaponSpawned.Add(this, &WeaponPivotAnimation::BeforeChange);
    WeaponController->OnNewWeaponSpawned.Add(this, &WeaponPivotAnimation::AfterChange);
    // `BeforeChange` uses the current pivot even if no weapon has chosen one yet, so it must be
    // set here.
    CurrentPivot = (PivotPoints.empty() ? DefaultPivot : PivotPoints.front()).Parrent;
    CurrentPivotInfo = DefaultPivot;
}

// Hangs the attach point on the main point, free of sway, until `AfterChange` picks the new pivot.
void WeaponPivotAnimation::BeforeChange(TypeOfWeapon) {
    CurrentPivot->SetLocalRotation({});
    WeaponAttachPoint->Object().SetParent(MainAttachPoint->Object());
}

void WeaponPivotAnimation::AfterChange(TypeOfWeapon type) {
    // The first entry for a type wins, and a type without one gets the default pivot.
    const auto found = std::ranges::find(PivotPoints, type, &WeaponPivotPoint::Weapon);
    CurrentPivotInfo = found == PivotPoints.end() ? DefaultPivot : *found;
    CurrentPivot = CurrentPivotInfo.Parrent;
    // A pivot that was still turned would leave the weapon askew for good.
    CurrentPivot->SetLocalRotation({});
    WeaponAttachPoint->Object().SetParent(CurrentPivot->Object());
}

void WeaponPivotAnimation::OnLateUpdate() {
    if (!CurrentPivotInfo.Enabled) return;
    if (IsLookLocked()) {
        // Unlike the kick, the sway eases back to the centre while the look is locked.
        DeltaTransform = Lerp(DeltaTransform, Vec2(), Time::Delta() * LockedSwayRate);
    } else {
        const Vec2 target = Vec2(-mobile->Mouse.x, mobile->Mouse.y) * Time::Delta() * MaxLimit;
        DeltaTransform = glm::clamp(Lerp(DeltaTransform, target, Time::Delta() * SpeedPower), MinLimit, MaxLimit);
    }
    // The axes are swapped because sideways mouse movement turns the weapon about the vertical
    // axis.
    CurrentPivot->SetLocalEuler({DeltaTransform.y, DeltaTransform.x, 0});
}

void WeaponUpDown::Describe(TypeInfo<WeaponUpDown>& type) {
    type.Field("Rotations", &WeaponUpDown::Rotations);
}

void WeaponUpDown::OnLoaded() {
    // The swings index 0 as raised and 1 as lowered, so any other count is refused at load.
    if (Rotations.size() != 2) throw ContentError("Rotations: expected the raised and the lowered angles");
}

void WeaponUpDown::DownWeapon() {
    // Two swings at once would both write the rotation, so the newer one replaces the older.
    StopAllRoutines();
    Start(UpDown(Rotations.at(0), Rotations.at(1)));
}

void WeaponUpDown::UpWeapon() {
    StopAllRoutines();
    Start(UpDown(Rotations.at(1), Rotations.at(0)));
}

Routine WeaponUpDown::UpDown(Vec3 current, Vec3 target) {
    for (float elapsed = 0; elapsed < SwingSeconds; elapsed += Time::Delta()) {
        GetTransform().SetLocalEuler(Lerp(current, target, elapsed / SwingSeconds));
        co_await NextFrame();
    }
    // The loop ends before the share is written as 1, so the exact target is set here.
    GetTransform().SetLocalEuler(target);
}

} // namespace game
