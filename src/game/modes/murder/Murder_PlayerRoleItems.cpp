/*
 * Arms the local character: with the knife when a round runs and the role is on the murderer's
 * team, with the magnum when PrepareMagnum is called. Both go through PrepareWeapon to the
 * inventory, with retry on, and are then announced in the chat.
 */
#include "game/modes/murder/Murder_PlayerRoleItems.h"

#include "game/inventory/InventoryMilitary.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/social/chat/ChatControl.h"

namespace game {

namespace {

constexpr std::int16_t GunSlot = 1;
constexpr std::int16_t KnifeSlot = 3;
constexpr int MurdererTeam = 1;

} // namespace

REGISTER_COMPONENT(Murder_PlayerRoleItems, GameMode_Base);

void Murder_PlayerRoleItems::Describe(TypeInfo<Murder_PlayerRoleItems>& type) {
    type.Field("YouGotGun", &Murder_PlayerRoleItems::YouGotGun)
        .Field("YouGotKnife", &Murder_PlayerRoleItems::YouGotKnife)
        .Field("Inventory", &Murder_PlayerRoleItems::Inventory);
}

void Murder_PlayerRoleItems::StartMe() {
    const Ref<Gamemode_Main> mode = Virtual::v->GameModeBase();
    if (!mode || !Inventory->View()->IsMine()) return;
    // A character that starts in mid-round has missed the event, so the role is checked at once;
    // otherwise the check waits until the round starts.
    if (mode->RoundInProgress)
        OnRoundStarted();
    else
        mode->OnStartingNewRound.Add(this, &Murder_PlayerRoleItems::OnRoundStarted);
}

void Murder_PlayerRoleItems::OnRoundStarted() {
    const RoleInfo* role = Virtual::v->MyPlayer()->Role();
    if (role && role->UniqueTeamID == MurdererTeam) PrepareKnife();
}

void Murder_PlayerRoleItems::PrepareKnife() {
    // Slot and loadout index are the same number: entry 3 of the saved loadout goes to slot 3.
    PrepareWeapon(KnifeSlot, KnifeSlot);
    Virtual::v->Chat()->ShowSystemMessage(YouGotKnife.LastText());
}

void Murder_PlayerRoleItems::PrepareMagnum() {
    PrepareWeapon(GunSlot, GunSlot);
    Virtual::v->Chat()->ShowSystemMessage(YouGotGun.LastText());
}

void Murder_PlayerRoleItems::PrepareWeapon(std::int16_t slot, std::int16_t loadoutIndex) {
    Inventory->PrepareWeapon(slot, loadoutIndex, true);
}

} // namespace game
