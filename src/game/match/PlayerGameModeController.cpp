/*
 * Links a character to its client and switches its parts off and on. At start every copy takes a
 * layer, but only the owner's goes on to publish itself through `Virtual::v` and to have a team
 * change on the local record deal it lethal damage. Hiding and showing share `LastObjectsStates`,
 * a snapshot matched by index to `PlayerDisableObjects`, so it has to be taken before the parts go
 * off. A second component raises the local record's spawn event again once the character has
 * started.
 */
#include "game/match/PlayerGameModeController.h"

#include "engine/physics/Physics.h"
#include "game/character/PlayerHealth.h"
#include "game/inventory/InGameShopBase.h"
#include "game/match/PlayerOnServer_Main.h"

namespace game {

REGISTER_COMPONENT(PlayerGameModeController, GameMode_Base);
REGISTER_COMPONENT(InvokeOnPlayerSpawned, Component);

void PlayerGameModeController::Describe(TypeInfo<PlayerGameModeController>& type) {
    type.Field("MyPlayerDamager", &PlayerGameModeController::MyPlayerDamager)
        .Field("MyPlayerHealth", &PlayerGameModeController::MyPlayerHealth)
        .Field("PlayerCollider", &PlayerGameModeController::PlayerCollider)
        .Field("PlayerColliderCC", &PlayerGameModeController::PlayerColliderCC)
        .Field("PlayerTransform", &PlayerGameModeController::PlayerTransform)
        .Field("MyPlayerInGameShop", &PlayerGameModeController::MyPlayerInGameShop)
        .Field("PlayerDisableObjects", &PlayerGameModeController::PlayerDisableObjects)
        .State("State", &PlayerGameModeController::State)
        .Action("HidePlayer", &PlayerGameModeController::HidePlayer)
        .Action("ShowPlayer", &PlayerGameModeController::ShowPlayer);
}

void PlayerGameModeController::StartMe() {
    // Taken here too, so that ShowPlayer has states to restore even when nothing was hidden
    // before.
    RememberStates();
    const bool mine = View()->IsMine();
    PlayerCollider->SetLayer(mine ? LocalPlayerLayer : RemotePlayerLayer);
    if (!mine) return;
    Virtual::v->PlayerGameModeControllerBase = this;
    myPlayer = Virtual::v->MyPlayer();
    if (myPlayer) myPlayer->OnTeamChanged.Add(this, &PlayerGameModeController::TeamChange);
}

void PlayerGameModeController::RememberStates() {
    LastObjectsStates.clear();
    for (const auto& part : PlayerDisableObjects) LastObjectsStates.push_back(part->IsActiveSelf());
}

void PlayerGameModeController::HidePlayer() {
    // Hiding twice in a row keeps the first snapshot. A new one would find the parts already off,
    // and ShowPlayer would then leave them off.
    if (State == PlayerState::Show) RememberStates();
    for (const auto& part : PlayerDisableObjects) part->SetActive(false);
    PlayerColliderCC->SetEnabled(false);
    State = PlayerState::Hide;
}

void PlayerGameModeController::ShowPlayer() {
    // Runs over the snapshot, so parts added since then are left alone; `at` throws if the list
    // has become shorter.
    for (std::size_t i = 0; i < LastObjectsStates.size(); ++i)
        PlayerDisableObjects.at(i)->SetActive(LastObjectsStates[i]);
    PlayerColliderCC->SetEnabled(true);
    State = PlayerState::Show;
}

void PlayerGameModeController::TeamChange(int) {
    MyPlayerDamager->ApplyDamage(LethalDamage);
}

void InvokeOnPlayerSpawned::OnStart() {
    if (!GetInParent<VelmoraSyncView>()->IsMine()) return;
    if (const auto me = Virtual::v->MyPlayer()) me->InvokeOnPlayerSpawned();
}

} // namespace game
