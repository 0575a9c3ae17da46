/*
 * Turns each press into one point of health for the local player, paid for with one charge.
 */
#include "game/weapons/tools/HealstationController.h"

#include "game/character/PlayerDNA.h"
#include "game/character/PlayerHealth.h"
#include "game/match/PlayerGameModeController.h"

namespace game {

REGISTER_COMPONENT(HealstationController, ItemDataBase);

void HealstationController::Describe(TypeInfo<HealstationController>& type) {
    type.Field("HealthPersent", &HealstationController::HealthPersent)
        .Field("PlayerDNA", &HealstationController::PlayerDNA);
}

void HealstationController::OnStart() {
    if (RView->IsMine()) Virtual::v->ClearOnRoundEnd(Object(), true, false, 0);
}

void HealstationController::InvokeMePress() {
    // Comes before the health test, so even a player at full health removes an empty station.
    if (HealthPersent <= 0) return SyncDestroy();
    PlayerHealth& user = *Virtual::v->PlayerGameModeControllerBase->MyPlayerHealth;
    if (user.Health >= user.MaxHealth) return;
    PlayerDNA->UpdateDNA_ToMe();
    // All includes the caller, so the charge is not also lowered locally.
    RView->RPC("SyncMinus", *this, RpcTarget::All);
    user.AddHealth(1);
}

} // namespace game
