/*
 * Lets a clue be taken once, adding it to the local clue count and then telling the game mode
 * which view was taken.
 */
#include "game/weapons/tools/ClueController.h"

#include "engine/audio/Audio.h"
#include "game/modes/murder/Gamemode_Murder.h"
#include "game/modes/murder/MurderClueController.h"

namespace game {

REGISTER_COMPONENT(ClueController, ItemDataBase);

void ClueController::Describe(TypeInfo<ClueController>& type) {
    type.Field("TakeClip", &ClueController::TakeClip);
}

void ClueController::OnStart() {
    if (RView->IsMine()) Virtual::v->ClearOnRoundEnd(Object(), true, false, 0);
}

void ClueController::InvokeMeDown() {
    const auto mode = Virtual::v->GameModeBase().As<Gamemode_Murder>();
    // The flag is exchanged last, so a press without the mode or the clue controller leaves the
    // clue available.
    if (!mode || !MurderClueController::instance || std::exchange(alreadyTaken, true)) return;
    Audio::Play(TakeClip);
    MurderClueController::instance->AddClue();
    mode->RemoveThisClue(RView->ViewID());
}

} // namespace game
