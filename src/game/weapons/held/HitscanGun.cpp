/*
 * Plays out a shot that hits at once and, on the owner, works out what it struck. Fire shows the
 * sound, animation, kick and flash, then the owner alone casts rays through CastShot, which feeds
 * Shoot, and spends the round. Shoot sends a hit either to damage and a wound or to a mark chosen
 * by tag. Remote copies judge by wasLoaded whether an arriving shot had a round, so Fire and
 * Reload must both keep it up to date.
 */
#include "game/weapons/held/HitscanGun.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "engine/render/effects/ParticleEmitter.h"
#include "game/character/AttackerInfo.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/Virtual.h"
#include "game/hud/combat/CrosshairController.h"
#include "game/profile/SaveController.h"
#include "game/weapons/WeaponController.h"
#include "game/weapons/WeaponMotion.h"

#include <algorithm>

namespace game {
namespace {

constexpr float MuzzleSeconds = 0.2f;

/// Switching it off first restarts a flash that is still shown.
void Flash(Ref<SceneObject> muzzle, Ref<ParticleEmitter> shells) {
    if (muzzle) {
        muzzle->SetActive(false);
        muzzle->SetActive(true);
    }
    if (shells) shells->Play();
}

} // namespace

REGISTER_COMPONENT(HitscanGun, MagazineWeapon);

void HitscanGun::Describe(TypeInfo<HitscanGun>& type) {
    type.Field("muzzleFlash", &HitscanGun::muzzleFlash)
        .Field("muzzleShells", &HitscanGun::muzzleShells)
        .Field("Empty", &HitscanGun::Empty)
        .Field("FireClip", &HitscanGun::FireClip)
        .Field("Impacts", &HitscanGun::Impacts)
        .Field("DamagerParticleList", &HitscanGun::DamagerParticleList)
        .Field("DamagerDefaultParticle", &HitscanGun::DamagerDefaultParticle)
        .Field("Recoil", &HitscanGun::Recoil)
        .Action("DisableMuzzle", &HitscanGun::DisableMuzzle);
}

void HitscanGun::OnStart() {
    MagazineWeapon::OnStart();
    // Hashed once here, so GetImpact compares numbers; before this has run, its lookups cannot
    // match properly.
    for (TagImpact& impact : Impacts) impact.Hash = ExtendMethods::CalculateSum(impact.TagName);
    wasLoaded = AmmoIN() > 0;
}

void HitscanGun::Fire(bool pressed) {
    // A release and a dry click both end the firing animation, but only the click is heard.
    if (!pressed || !HasRound()) {
        if (pressed) Source->PlayOnce(Empty);
        return SetFirstPersonFlag("Fire", false);
    }
    Source->PlayOnce(AnyOf(FireClip));
    AnimateShot();
    if (animatorThirdPerson) animatorThirdPerson->SetTrigger("Fire");
    WeaponRecoil->AddRecoil(Recoil);
    ShowMuzzle();
    if (!isMine()) return;
    CastShot();
    SetAmmoIN(AmmoIN() - 1);
}

// With one round left, a remote copy first receives the count 0 and then the shot: wasLoaded is
// still true, so the shot shows, and it turns false for the next one.
bool HitscanGun::HasRound() {
    const bool loaded = AmmoIN() > 0;
    if (isMine()) return loaded;
    // The owner sends the new count ahead of the shot, so the last round arrives with an empty magazine.
    return std::exchange(wasLoaded, loaded) || loaded;
}

void HitscanGun::Reload() {
    // Matters for a magazine of one round: the count goes 0, 1, 0 before the next shot arrives,
    // and without this line that shot would count as dry.
    wasLoaded = true;
    LoadRounds();
    // Comes after LoadRounds, which by default takes the loaded rounds out of the reserve.
    if (Weapon->UnlimitedAmmo) SetAmmoAll(MaxAllAmmoInventory());
}

void HitscanGun::ShowMuzzle() {
    // Drops the timer of the previous shot. With shots at 0 and 0.15 s the flash ends at 0.35 s;
    // the old timer would cut it at 0.2 s.
    CancelInvoke("DisableMuzzle");
    InvokeAfter("DisableMuzzle", MuzzleSeconds);
    // Remote copies light both views; the owner may light just the one in use.
    const bool both = !isMine() || !FlashesOneView();
    if (both || IsFirstPerson()) Flash(muzzleFlash, muzzleShells);
    if (const Ref<AboutWeapon> third = ThirdPersonParts(); third && (both || !IsFirstPerson()))
        Flash(third->Muzzle, third->Shell);
}

void HitscanGun::DisableMuzzle() {
    if (muzzleFlash) muzzleFlash->SetActive(false);
    if (const Ref<AboutWeapon> third = ThirdPersonParts(); third && third->Muzzle) third->Muzzle->SetActive(false);
}

void HitscanGun::Shoot(const Ray& ray) {
    const std::optional<Hit> hit = Physics::RayCast(ray, WeaponDistance, Mask);
    if (!hit) return;
    InvokeOnHitedSomeone(*hit);
    if (const Ref<RigidBody> body = hit->Collider->Body(); body && PushesBodies())
        body->AddForce(ray.Direction * Damage);

    if (const Ref<Damager> target = HealthOf(*hit)) {
        Hurt(*target);
        CrosshairController->ShowHit();
        ShowWound(*target, *hit);
    } else if (const TagImpact* impact = GetImpact(*hit)) {
        // The mark becomes a child of what was hit, so it moves and disappears with it.
        if (const Ref<SceneObject> mark = SpawnImpact(impact->ResourceName, *hit)) mark->SetParent(hit->Object());
    }
}

void HitscanGun::Hurt(Damager& target) {
    target.ApplyDamage(AttackerInfo::GenerateFromMyPlayer(Damage, false));
}

void HitscanGun::ShowWound(const Damager& target, const Hit& hit) {
    // The setting hides only the wound; the damage has been dealt by now.
    if (target.ParticleType == DamagerParticleType::Blood && !Virtual::Save()->Data.BloodEnabled) return;
    // A negative index means that no list fits this target, and the default is used.
    const int index = FindSourceList(DamagerParticleList, target);
    SpawnImpact((index < 0 ? DamagerDefaultParticle : DamagerParticleList[index]).ImpactList, hit);
}

const TagImpact* HitscanGun::GetImpact(const Hit& hit) const {
    const auto found = std::ranges::find(Impacts, ExtendMethods::CalculateSum(hit.Object().Tag()), &TagImpact::Hash);
    return found == Impacts.end() ? nullptr : &*found;
}

} // namespace game
