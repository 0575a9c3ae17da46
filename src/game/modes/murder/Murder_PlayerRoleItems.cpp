#include "game/modes/murder/Murder_PlayerRoleItems.h"

#include "game/framework/Virtual.h"
#include "game/inventory/InventoryMilitary.h"
#include "game/social/chat/ChatControl.h"

namespace game {
namespace {

constexpr std::int16_t GunSlot = 1;

} // namespace

REGISTER_COMPONENT(Murder_PlayerRoleItems, GameMode_Base);

void Murder_PlayerRoleItems::Describe(TypeInfo<Murder_PlayerRoleItems>& type) {
    type.Field("YouGotGun", &Murder_PlayerRoleItems::YouGotGun).Field("Inventory", &Murder_PlayerRoleItems::Inventory);
}

void Murder_PlayerRoleItems::PrepareMagnum() {
    PrepareWeapon(GunSlot, GunSlot);
    Virtual::v->Chat()->ShowSystemMessage(YouGotGun.LastText());
}

void Murder_PlayerRoleItems::PrepareWeapon(std::int16_t slot, std::int16_t loadoutIndex) {
    Inventory->PrepareWeapon(slot, loadoutIndex, true);
}

} // namespace game
