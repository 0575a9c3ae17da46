/*
 * Turns single clicks into uses of a hand-held tool: a click that passes the cooldown and CanUse
 * pulls the trigger. An expendable tool animates its use on any client but schedules the release
 * on the owner alone, and its reserve decides whether it keeps its slot.
 */
#include "game/weapons/held/HandTool.h"

#include "game/character/Mobile.h"
#include "game/inventory/InventoryBase.h"
#include "game/weapons/WeaponController.h"

namespace game {
namespace {

constexpr float WalkBlendRate = 5;

} // namespace

REGISTER_COMPONENT(HandTool, WeaponGunBase);
REGISTER_COMPONENT(ExpendableTool, HandTool);
REGISTER_COMPONENT(WeaponNone, WeaponGunBase);

void HandTool::OnUpdate() {
    if (Weapon->WeaponChangeInProgress) return;
    if (PressedInGame(KeyCode::Mouse0) && IsCooledDown() && CanUse()) PullTrigger();
    Animate();
}

void HandTool::Animate() {
    BlendWalk(Time::Delta() * WalkBlendRate, mobile->Walk);
}

void ExpendableTool::Describe(TypeInfo<ExpendableTool>& type) {
    type.Field("SpawnDelay", &ExpendableTool::SpawnDelay).Action("SpawnGrenade", &ExpendableTool::SpawnGrenade);
}

void ExpendableTool::OnUpdate() {
    // Tested ahead of the base update, so an empty reserve gives up the slot even while a switch
    // is running.
    if (AmmoAll() == 0) Weapon->Inventory->RemoveItem(Weapon->CurrentWeapon.Weapon.Name, true);
    HandTool::OnUpdate();
}

void ExpendableTool::Fire(bool pressed) {
    if (!pressed || AmmoAll() <= 0) return;
    TriggerBoth("Fire");
    if (isMine()) InvokeAfter("SpawnGrenade", SpawnDelay);
}

void WeaponNone::OnStart() {
    BeforeStart();
    SetMaxAllAmmoInventory(0);
}

} // namespace game
