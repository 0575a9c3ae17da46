/*
 * Fires a spread of pellets for each shot and refills the magazine in one of two ways. With
 * Normal, one sound plays and the inherited refill runs once. With ByAmmo, a chain of timed
 * actions runs: a start, then one pass per round until the magazine is full or the reserve is
 * empty, then an ending. Only the owner's client schedules the chain; the others follow through
 * the relayed trigger and the relayed PlayEndReloading.
 */
#include "game/weapons/held/WeaponShotgun.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "game/weapons/WeaponController.h"

namespace game {
namespace {

constexpr int Pellets = 8;
/// The next step begins this long before an animation's end, so that the two join.
constexpr float Overlap = 0.1f;

} // namespace

REGISTER_COMPONENT(WeaponShotgun, HitscanGun);

void WeaponShotgun::Describe(TypeInfo<WeaponShotgun>& type) {
    type.Field("ReloadType", &WeaponShotgun::ReloadType)
        .Field("ReloadOneTimeClip", &WeaponShotgun::ReloadOneTimeClip)
        .Field("ReloadStartClip", &WeaponShotgun::ReloadStartClip)
        .Field("ReloadEndClip", &WeaponShotgun::ReloadEndClip)
        .Field("RandomAddative", &WeaponShotgun::RandomAddative)
        .Field("AnimationReloadingStart", &WeaponShotgun::AnimationReloadingStart)
        .Field("AnimationReloadingAmmo", &WeaponShotgun::AnimationReloadingAmmo)
        .Field("AnimationReloadingEnded", &WeaponShotgun::AnimationReloadingEnded)
        .Action("ReloadingReadyToAmmo", &WeaponShotgun::ReloadingReadyToAmmo)
        .Action("EndReloadOneAmmo", &WeaponShotgun::EndReloadOneAmmo)
        .Action("PlayEndReloading", &WeaponShotgun::PlayEndReloading);
}

void WeaponShotgun::OnLoaded() {
    // The ByAmmo steps read the length of each animation without testing it, so a gap has to fail
    // at load and not in the middle of a reload.
    const bool timed = AnimationReloadingStart && AnimationReloadingAmmo && AnimationReloadingEnded;
    if (ReloadType == ShotgunReloadType::ByAmmo && !timed)
        throw ContentError("ReloadType: ByAmmo needs the three reloading animations");
}

void WeaponShotgun::CastShot() {
    const Ray aim = AimRay();
    for (int i = 0; i < Pellets; ++i) {
        // Each axis strays on its own, by at most 0.2 either way with the default, and each pellet
        // draws afresh.
        const Vec3 stray = Vec3(Random::Float(-1, 1), Random::Float(-1, 1), Random::Float(-1, 1)) * RandomAddative;
        Shoot({aim.Origin, aim.Direction + Weapon->RayPosition->DirectionToLocal(stray)});
    }
}

void WeaponShotgun::LoadRounds() {
    if (ReloadType == ShotgunReloadType::Normal) {
        ShowReload(ReloadOneTimeClip);
        return FillMagazine(ReloadingTime - Overlap);
    }
    ShowReload(ReloadStartClip);
    if (isMine()) InvokeAfter("ReloadingReadyToAmmo", AnimationReloadingStart->Length - Overlap);
}

void WeaponShotgun::ReloadingReadyToAmmo() {
    // Tested before every round: with 5 of 8 loaded and 2 in reserve, two passes run and the
    // reload ends at 7.
    if (AmmoAll() <= 0 || AmmoIN() >= MaxAmmoIn) return Weapon->ThrowToAllMethodToInvoke("PlayEndReloading", 0);
    Weapon->ThrowToAllFirstPersonAnimationTrigger("ReloadOneAmmo");
    InvokeAfter("EndReloadOneAmmo", AnimationReloadingAmmo->Length);
}

// The counts change only after the round's animation has run, and before the next check, which
// would otherwise load one round too many.
void WeaponShotgun::EndReloadOneAmmo() {
    SetAmmoIN(AmmoIN() + 1);
    SetAmmoAll(AmmoAll() - 1);
    ReloadingReadyToAmmo();
}

void WeaponShotgun::PlayEndReloading() {
    if (ReloadType != ShotgunReloadType::ByAmmo) return;
    // Clears triggers that are still pending, so that they cannot start another loading animation
    // after the end.
    if (animatorThirdPerson) {
        animatorThirdPerson->ResetTrigger("Reload");
        animatorThirdPerson->ResetTrigger("ReloadOneAmmo");
    }
    TriggerFirstPerson("ReloadEnded");
    Source->PlayOnce(ReloadEndClip);
    if (isMine()) InvokeAfter("DisableReloading", AnimationReloadingEnded->Length - Overlap);
}

} // namespace game
