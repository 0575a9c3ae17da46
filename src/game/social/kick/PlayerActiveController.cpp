/*
 * Sends a dead player who has stopped giving input back to the main menu. Input renews three time
 * stamps, and a check repeated every second compares their ages with TimeForKick. If the room has
 * others in it and no map change is running, LeaveAsKicked sets a flag and opens the menu.
 */
#include "game/social/kick/PlayerActiveController.h"

#include "engine/input/Input.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/Singleton.h"
#include "game/match/CurrentMenu.h"
#include "game/match/MainModeLoad.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/match/vote/MapChanger.h"

#include <algorithm>

namespace game {

void LeaveAsKicked() {
    // The flag is set first, so that it is already there when the menu opens.
    MonoExtensions::SetBool("KickedFromServer", true);
    CurrentMenu::instance->OpenMainMenu();
}

REGISTER_COMPONENT(PlayerActiveController, Component);

void PlayerActiveController::Describe(TypeInfo<PlayerActiveController>& type) {
    type.Field("TimeForKick", &PlayerActiveController::TimeForKick)
        .Action("NoUpdate", &PlayerActiveController::NoUpdate);
}

void PlayerActiveController::OnCreate() {
    if (!RegisterForTheRun(instance, *this)) return;
    InvokeEvery("NoUpdate", 1, 1);
    Scenes::ActiveChanged().Add(this, [this](const std::string&, const std::string&) { SceneChanged(); });
}

void PlayerActiveController::SceneChanged() {
    // Time spent in the previous scene does not count as idling in the new one.
    LastNewTouchTime = LastMouseMoveTime = LastPlayerMoveTime = Time::Now();
}

void PlayerActiveController::OnUpdate() {
    // A finger that rests without moving counts only at the moment it lands.
    for (const Touch& touch : Input::Touches())
        if (touch.Delta != Vec2() || touch.Phase == TouchPhase::Began) LastNewTouchTime = Time::Now();
}

bool PlayerActiveController::HasIdledTooLong() const {
    // With a limit of 240, idle times of 250, 300 and 490 seconds are too long, but 250, 300 and
    // 470 are not, as the longest must pass 480.
    const auto [shortest, longest] = std::minmax({NewTouchTime(), MouseMoveTime(), PlayerMoveTime()});
    return shortest > TimeForKick && longest > 2 * TimeForKick;
}

void PlayerActiveController::NoUpdate() {
    if (!Virtual::onServer()) return;
    // One fresh stamp brings the shortest idle time to zero, so a player alone in the room is not
    // sent away.
    if (Virtual::PlayerListCount() < 2) LastNewTouchTime = Time::Now();
    const Ref<MapChanger> vote = Virtual::v->GlobalInGameEvents().Changer;
    if (!HasIdledTooLong() || (vote && vote->MapChangeInProgress)) return;
    // The loading scene has neither a record nor a loader.
    const Ref<PlayerOnServer_Main> record = Virtual::v->MyPlayer();
    const Ref<MainModeLoad> loader = MainModeLoad::instance;
    if (record && !record->PlayerAlive() && loader && loader->PlayersOnServer.size() >= 2) LeaveAsKicked();
}

} // namespace game
