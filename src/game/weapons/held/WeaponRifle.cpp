/*
 * Gives the rifles their shot animation, stray and damage, and adds a gun that can be lost.
 * HitscanGun calls these steps in turn: AnimateShot, then on the owner CastShot and, for a target
 * with health, Hurt. The murder gun extends Hurt: an innocent who shoots another innocent hard
 * enough drops the gun and gets empty hands.
 */
#include "game/weapons/held/WeaponRifle.h"

#include "game/character/AttackerInfo.h"
#include "game/character/PlayerHealth.h"
#include "game/framework/GameHelper.h"
#include "game/framework/Virtual.h"
#include "game/hud/combat/CrosshairController.h"
#include "game/inventory/InventoryMilitary.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/social/chat/ChatControl.h"
#include "game/weapons/WeaponController.h"

namespace game {
namespace {

bool IsInnocent(const RoleInfo* role) {
    // A missing role does not count as innocent, so no gun is lost over it.
    return role && role->UniqueTeamID == 0;
}

} // namespace

REGISTER_COMPONENT(WeaponRifle, HitscanGun);
REGISTER_COMPONENT(WeaponSniperRifle, WeaponRifle);
REGISTER_COMPONENT(WeaponMurderGun, WeaponRifle);

void WeaponRifle::Describe(TypeInfo<WeaponRifle>& type) {
    type.Field("RandomAddative", &WeaponRifle::RandomAddative)
        .Field("FireOnHit", &WeaponRifle::FireOnHit)
        .Field("AddCrosshair", &WeaponRifle::AddCrosshair);
}

void WeaponRifle::AnimateShot() {
    if (Semi)
        TriggerFirstPerson("Fire");
    else
        SetFirstPersonFlag("Fire", true);
    CrosshairController->AddSize(AddCrosshair);
}

void WeaponRifle::CastShot() {
    Ray ray = AimRay();
    if (!IsAiming()) {
        const Vec3 stray(Random::Float(-1, 1) * RandomAddative.x, Random::Float(-1, 1) * RandomAddative.y, 0);
        // The stray moves the start of the ray and not its direction, so the shot runs parallel to
        // the aim and the error does not grow with distance.
        ray.Origin += Weapon->RayPosition->DirectionToWorld(stray);
    }
    Shoot(ray);
}

void WeaponRifle::Hurt(Damager& target) {
    target.ApplyDamage(AttackerInfo::GenerateFromMyPlayer(Damage, FireOnHit));
}

void WeaponMurderGun::Describe(TypeInfo<WeaponMurderGun>& type) {
    type.Field("YouLostGun", &WeaponMurderGun::YouLostGun);
}

void WeaponMurderGun::Hurt(Damager& target) {
    WeaponRifle::Hurt(target);
    // typeid accepts exactly PlayerHealth, not a class derived from it, which makes the cast below
    // valid.
    if (Damage <= target.Health || typeid(target) != typeid(PlayerHealth)) return;
    if (IsInnocent(GameHelper::GetMyRole(static_cast<PlayerHealth&>(target))) &&
        IsInnocent(Virtual::v->MyPlayer()->getMyRole()))
        LoseGun();
}

void WeaponMurderGun::LoseGun() {
    const Ref<InventoryMilitary> inventory = Weapon->Inventory.As<InventoryMilitary>();
    // Another kind of inventory gives -1 as well, so both cases end at the next test.
    const std::int16_t gun = inventory ? inventory->findWeaponID() : -1;
    if (gun == -1) return;
    // Copied before the drop, while the slot still holds the gun; the copy keeps the fields that
    // are not overwritten here.
    MilitaryItem hands = inventory->Items[gun].Clone();
    hands.Name = "NoneWeapon";
    hands.NotDropable = true;
    hands.AmmoIN = hands.AmmoHas = hands.MaxAmmo = 0;
    // If the drop is refused, the gun stays and no empty hands are added beside it.
    if (!inventory->DropItem(gun)) return;
    inventory->AddItem(hands);
    Virtual::v->Chat()->ShowSystemMessage(YouLostGun.LastText(), false);
}

} // namespace game
