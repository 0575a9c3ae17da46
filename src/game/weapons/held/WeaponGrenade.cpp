/*
 * Throws a grenade and explodes it after its fuse. The weapon creates the prefab over the network,
 * pushes it along the aim and takes one from the reserve. From then on the grenade acts alone: the
 * client that owns its view times the explosion, sets it off and removes the object.
 */
#include "game/weapons/held/WeaponGrenade.h"

#include "engine/physics/RigidBody.h"
#include "game/framework/GameHelper.h"
#include "game/framework/Virtual.h"
#include "game/hud/combat/CrosshairController.h"
#include "game/weapons/WeaponController.h"

namespace game {
namespace {

constexpr int MostCarried = 2;
constexpr float ThrowForce = 1000;

} // namespace

REGISTER_COMPONENT(WeaponGrenade, ExpendableTool);
REGISTER_COMPONENT(GrenadeEXPBase, Component);

void WeaponGrenade::Describe(TypeInfo<WeaponGrenade>& type) {
    type.Field("ReadyGreande", &WeaponGrenade::ReadyGreande).Field("SpawnPoint", &WeaponGrenade::SpawnPoint);
}

void WeaponGrenade::OnStart() {
    BeforeStart();
    SetMaxAllAmmoInventory(MostCarried);
}

void WeaponGrenade::SpawnGrenade() {
    // The first-person release point serves only that view; otherwise the grenade leaves from the
    // aim point of the held weapon.
    const Transform& release = IsFirstPerson() ? *SpawnPoint : *Weapon->CurrentWeapon.AimPoint;
    const Ref<SceneObject> grenade = Virtual::Instantiate(ReadyGreande, release.Position(), release.Rotation());
    grenade->Get<RigidBody>()->AddForce(AimRay().Direction * ThrowForce);
    // When this reaches 0, ExpendableTool::OnUpdate removes the item from the inventory.
    SetAmmoAll(AmmoAll() - 1);
}

void GrenadeEXPBase::Describe(TypeInfo<GrenadeEXPBase>& type) {
    type.Field("ExplosionPrefab", &GrenadeEXPBase::ExplosionPrefab)
        .Field("DMGArround", &GrenadeEXPBase::DMGArround)
        .Field("Radius", &GrenadeEXPBase::Radius)
        .Field("GrenadeName", &GrenadeEXPBase::GrenadeName)
        .Field("TimeToExplosion", &GrenadeEXPBase::TimeToExplosion)
        .Field("ExplosionAtOnce", &GrenadeEXPBase::ExplosionAtOnce)
        .Field("tr", &GrenadeEXPBase::tr)
        .Field("go", &GrenadeEXPBase::go)
        .Field("RView", &GrenadeEXPBase::RView)
        .Action("DoExplosion", &GrenadeEXPBase::DoExplosion);
}

void GrenadeEXPBase::OnStart() {
    // Without this test each client would start a fuse for its own copy.
    if (!RView->IsMine()) return;
    if (ExplosionAtOnce)
        DoExplosion();
    else
        InvokeAfter("DoExplosion", TimeToExplosion);
}

void GrenadeEXPBase::DoExplosion() {
    // Tested again because DoExplosion is public and also a named action, so it can be reached
    // without OnStart.
    if (!RView->IsMine()) return;
    GameHelper::Explosion(GrenadeName, Radius, DMGArround, ExplosionPrefab, tr->Position());
    if (CrosshairController::instance) CrosshairController::instance->ShowHit();
    DestroyMe();
}

void GrenadeEXPBase::DestroyMe() {
    if (go) Virtual::Destroy(RView);
}

} // namespace game
