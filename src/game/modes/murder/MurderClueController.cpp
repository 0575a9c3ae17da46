/*
 * Each AddClue raises the count and reports it in the chat; the clue that reaches
 * ClueCountToGetGun also zeroes the count and has RoleItems prepare the magnum, which happens once
 * per component. OnStart publishes the component as instance only where its view belongs to the
 * local player.
 */
#include "game/modes/murder/MurderClueController.h"

#include "engine/render/Picture.h"
#include "game/framework/Virtual.h"
#include "game/modes/murder/Murder_PlayerRoleItems.h"
#include "game/social/chat/ChatControl.h"

namespace game {

REGISTER_COMPONENT(MurderClueController, Component);

void MurderClueController::Describe(TypeInfo<MurderClueController>& type) {
    type.Field("RView", &MurderClueController::RView)
        .Field("RoleItems", &MurderClueController::RoleItems)
        .Field("ClueCountToGetGun", &MurderClueController::ClueCountToGetGun)
        .Field("Icon", &MurderClueController::Icon)
        .Field("ClueNameTranslator", &MurderClueController::ClueNameTranslator)
        .Field("ClueAdded", &MurderClueController::ClueAdded)
        .State("ClueCount", &MurderClueController::ClueCount)
        .Action("AddClue", &MurderClueController::AddClue);
}

void MurderClueController::OnStart() {
    if (RView->IsMine()) instance = this;
}

void MurderClueController::AddClue() {
    const bool enough = ++ClueCount == ClueCountToGetGun;
    if (enough && MagnumGeted) return;
    // Sent before the reset below, so with 3 needed the last clue reads as 3 of 3 and not as 0 of
    // 3.
    Virtual::v->Chat()->ShowSystemMessage(Translate(ClueAdded.Key(), ClueCount, ClueCountToGetGun));
    if (!enough) return;
    ClueCount = 0;
    RoleItems->PrepareMagnum();
    MagnumGeted = true;
}

} // namespace game
