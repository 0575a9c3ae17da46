/*
 * Keeps a flame burning while the button is held and damages what its beam covers. OnUpdate
 * starts, repeats or ends the burning, and each burst goes through PullTrigger to Fire, which
 * burns and spends a round on the owner. A remote copy only shows flames, and each burst it
 * receives puts off their end.
 */
#include "game/weapons/held/WeaponFlamethrower.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/effects/ParticleEmitter.h"
#include "game/character/AttackerInfo.h"
#include "game/character/Mobile.h"
#include "game/hud/combat/CrosshairController.h"
#include "game/weapons/WeaponController.h"

namespace game {
namespace {

constexpr float BeamRadius = 1;
/// No release is sent, so a remote flame ends this long after the last burst.
constexpr float RemoteTail = 1.5f;

void Light(Ref<ParticleEmitter> flame) {
    // An emitter that is already running is left alone, so repeated bursts do not restart the
    // flame.
    if (flame && !flame->IsEmitting()) flame->Play();
}

} // namespace

REGISTER_COMPONENT(WeaponFlamethrower, MagazineWeapon);

void WeaponFlamethrower::Describe(TypeInfo<WeaponFlamethrower>& type) {
    type.Field("muzzleFlash", &WeaponFlamethrower::muzzleFlash)
        .Field("FireClip", &WeaponFlamethrower::FireClip)
        .Action("StopFire", &WeaponFlamethrower::StopFire);
}

void WeaponFlamethrower::OnUpdate() {
    if (Weapon->WeaponChangeInProgress) return;
    // The cooldown is left out on purpose of this test: waiting between two bursts must not put
    // the flame out.
    const bool burns = InGame() && mobile->GetKey(KeyCode::Mouse0) && ViewAllowsFire() && AmmoIN() >= 1;
    if (burns && IsCooledDown())
        Ignite();
    else if (!burns && LastDoFire)
        Extinguish();
    if (PressedInGame(KeyCode::R) && CanReload()) BeginReload();
    Animate();
}

void WeaponFlamethrower::Ignite() {
    // The looping sound starts with the first burst only; later bursts just pull the trigger.
    if (!std::exchange(LastDoFire, true)) {
        Source->Clip = FireClip;
        Source->Loop = true;
        Source->Play();
    }
    PullTrigger();
}

void WeaponFlamethrower::Extinguish() {
    LastDoFire = false;
    Source->Loop = false;
    Source->Stop();
    StopFire();
}

void WeaponFlamethrower::Fire(bool pressed) {
    if (!pressed) return;
    SetFirstPersonFlag("Fire", true);
    if (isMine()) {
        Light(IsFirstPerson() ? muzzleFlash : ThirdPersonFlame());
        Burn();
        return SetAmmoIN(AmmoIN() - 1);
    }
    Light(muzzleFlash);
    Light(ThirdPersonFlame());
    // Bursts at 0 and 0.5 s end the flame at 2 s, not at 1.5 s.
    CancelInvoke("StopFire");
    InvokeAfter("StopFire", RemoteTail);
}

void WeaponFlamethrower::Burn() {
    const Ray ray = AimRay();
    // Takes every hit along the beam, so one target does not shield those behind it.
    for (const Hit& hit : Physics::CapsuleCastAll(ray, ray.At(WeaponDistance), BeamRadius, WeaponDistance, Mask)) {
        InvokeOnHitedSomeone(hit);
        const Ref<Damager> target = HealthOf(hit);
        if (!target) continue;
        // The last argument is the one for which WeaponRifle passes FireOnHit.
        target->ApplyDamage(AttackerInfo::GenerateFromMyPlayer(Damage, true));
        CrosshairController->ShowHit();
    }
}

void WeaponFlamethrower::StopFire() {
    SetFirstPersonFlag("Fire", false);
    // Stops both views, since the player may have changed view while the flame was burning.
    for (const Ref<ParticleEmitter>& flame : {muzzleFlash, ThirdPersonFlame()})
        if (flame) flame->Stop();
}

Ref<ParticleEmitter> WeaponFlamethrower::ThirdPersonFlame() const {
    const Ref<AboutWeapon> third = ThirdPersonParts();
    return third ? third->MuzzleParticle : nullptr;
}

} // namespace game
