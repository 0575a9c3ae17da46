/*
 * Stabs once for each click, with the damage landing a moment after the swing starts. Fire
 * animates on any client, and the owner's delayed Attack looks for a target with health, hurts it
 * and spawns the wound. The sound is relayed by name, so the names used in Attack must agree with
 * those in Describe and in the header's IsRelayed tests.
 */
#include "game/weapons/held/WeaponKnife.h"

#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "game/character/AttackerInfo.h"
#include "game/hud/combat/CrosshairController.h"
#include "game/weapons/WeaponController.h"

namespace game {
namespace {

constexpr float StabDamage = 50;
constexpr float StabRadius = 0.1f;

} // namespace

REGISTER_COMPONENT(WeaponKnife, HandTool);

void WeaponKnife::Describe(TypeInfo<WeaponKnife>& type) {
    type.Field("AttackDelay", &WeaponKnife::AttackDelay)
        .Field("WeaponDistance", &WeaponKnife::WeaponDistance)
        .Field("Mask", &WeaponKnife::Mask)
        .Field("ParticleList", &WeaponKnife::ParticleList)
        .Field("DefaultParticle", &WeaponKnife::DefaultParticle)
        .Action("Attack", &WeaponKnife::Attack)
        .Action("PlayParticleSound", &WeaponKnife::PlayParticleSound)
        .Action("PlayDefaultParticleSound", &WeaponKnife::PlayDefaultParticleSound);
}

void WeaponKnife::OnStart() {
    BeforeStart();
    SetMaxAllAmmoInventory(0);
}

void WeaponKnife::OnUpdate() {
    if (PressedInGame(KeyCode::R) && !IsAiming()) ShowcaseStart();
    HandTool::OnUpdate();
}

void WeaponKnife::Fire(bool pressed) {
    if (!pressed) return;
    TriggerBoth("Fire");
    if (isMine()) InvokeAfter("Attack", AttackDelay);
}

void WeaponKnife::Attack() {
    // A thin sphere forgives a slight miss that a ray would not. Hitting something without health
    // leaves no mark and no sound.
    const std::optional<Hit> hit = Physics::SphereCast(AimRay(), StabRadius, WeaponDistance, Mask);
    const Ref<Damager> target = hit ? HealthOf(*hit) : nullptr;
    if (!target) return;
    target->ApplyDamage(AttackerInfo::GenerateFromMyPlayer(StabDamage, false));

    const int index = FindSourceList(ParticleList, *target);
    SpawnImpact((index < 0 ? DefaultParticle : ParticleList[index]).ImpactList, *hit);
    // Only the list's index is sent; each client then picks its own clip from that list. The
    // default has no index, so it has a method of its own.
    if (index < 0)
        Weapon->ThrowToAllMethodToInvoke("PlayDefaultParticleSound", 0);
    else
        Weapon->ThrowToAllCoroutine("PlayParticleSound", index);
    CrosshairController->ShowHit();
}

void WeaponKnife::PlayParticleSound(int index) {
    // The index arrives through the relay, so one that does not fit this client's list is ignored.
    if (index >= 0 && index < std::ssize(ParticleList)) Source->PlayOnce(AnyOf(ParticleList[index].ClipList));
}

void WeaponKnife::PlayDefaultParticleSound() {
    Source->PlayOnce(AnyOf(DefaultParticle.ClipList));
}

} // namespace game
