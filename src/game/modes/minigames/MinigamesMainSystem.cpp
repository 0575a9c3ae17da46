/*
 * A portal calls StartMinigame with its index, and the call reaches every client. There
 * startMinigame moves the local character, plays the clip and activates the workers, which
 * OnUpdate then drives each frame. When a round starts, the master sends resetMinigames, which
 * resets those workers and clears the active index.
 */
#include "game/modes/minigames/MinigamesMainSystem.h"

#include "engine/audio/Audio.h"
#include "game/character/view/MouseLock.h"
#include "game/match/Gamemode_Main.h"
#include "game/match/PlayerGameModeController.h"

namespace game {

REGISTER_COMPONENT(MinigamesBaseScript, Component);
REGISTER_COMPONENT(MinigamesPortal, Component);
REGISTER_COMPONENT(MinigamesMainSystem, Component);

namespace {

void MoveMyCharacter(const std::vector<Ref<Transform>>& points) {
    const Ref<PlayerGameModeController> character = Virtual::v->PlayerGameModeControllerBase;
    // A client without a character still runs the minigame, but has nothing to move.
    if (!character || points.empty()) return;
    const Transform& point = *points[Random::Index(points.size())];
    character->PlayerTransform->SetPosition(point.Position());
    character->PlayerTransform->SetRotation(point.Rotation());
    // The look keeps a heading of its own, and would turn the character straight back.
    for (const Ref<MouseLock>& look : character->Object().GetAllInChildren<MouseLock>()) look->Yaw = point.Euler().y;
}

} // namespace

void MinigamesPortal::Describe(TypeInfo<MinigamesPortal>& type) {
    type.Field("TeleportHere", &MinigamesPortal::TeleportHere)
        .Field("Clip", &MinigamesPortal::Clip)
        .State("MinigameID", &MinigamesPortal::MinigameID);
}

void MinigamesPortal::OnTriggerEnter(Collider& other) {
    const auto view = other.Get<VelmoraSyncView>();
    // Only the client that owns the character sends the start, so one passage does not start the
    // game once per client.
    if (view && view->IsMine()) MinigamesMainSystem::instance->StartMinigame(MinigameID);
}

void MinigamesPack::Describe(TypeInfo<MinigamesPack>& type) {
    type.Field("Portal", &MinigamesPack::Portal).Field("Workers", &MinigamesPack::Workers);
}

void MinigamesMainSystem::Describe(TypeInfo<MinigamesMainSystem>& type) {
    type.Field("MinigameList", &MinigamesMainSystem::MinigameList)
        .Field("RView", &MinigamesMainSystem::RView)
        .State("MinigameActive", &MinigamesMainSystem::MinigameActive)
        .State("ActiveMinigame", &MinigamesMainSystem::ActiveMinigame)
        .Action("StartMinigame", &MinigamesMainSystem::StartMinigame)
        .Remote("startMinigame", &MinigamesMainSystem::startMinigame)
        .Remote("resetMinigames", &MinigamesMainSystem::resetMinigames);
}

void MinigamesMainSystem::OnCreate() {
    instance = this;
    // A portal's ID is its place in the list. The calls carry this number, so the list must have
    // the same order on every client.
    for (std::int16_t i = 0; IsMinigame(i); ++i) MinigameList[i].Portal->Prepare(i);
}

void MinigamesMainSystem::OnUpdate() {
    if (MinigameActive) TellWorkers(ActiveMinigame, &MinigamesBaseScript::DoUpdate);
}

void MinigamesMainSystem::StartMinigame(std::int16_t index) {
    RView->RPC("startMinigame", *this, RpcTarget::All, index);
}

void MinigamesMainSystem::ResetMinigames() {
    // The master's index travels with the call, so a client resets that minigame whatever its own
    // ActiveMinigame says. When none is on, -1 is sent, and only the state is cleared.
    if (Virtual::isServer()) RView->RPC("resetMinigames", *this, RpcTarget::AllBuffered, ActiveMinigame);
}

// The first start that finds a game mode ties the reset to its rounds, and MinigameReady keeps
// later starts from adding it twice. Without a mode the flag stays false, so the next start tries
// again.
void MinigamesMainSystem::startMinigame(std::int16_t index) {
    if (!IsMinigame(index)) return Log::Error("Too low games count");
    // On every client, since it is the master that resets, whoever walked through the portal.
    if (const auto mode = Virtual::v->GameModeBase(); mode && !std::exchange(MinigameReady, true))
        mode->OnStartingNewRound.Add(this, &MinigamesMainSystem::ResetMinigames);
    MoveMyCharacter(MinigameList[index].Portal->TeleportHere);
    Audio::Play(MinigameList[index].Portal->Clip);
    ActiveMinigame = index;
    MinigameActive = true;
    TellWorkers(index, &MinigamesBaseScript::Activate);
}

void MinigamesMainSystem::resetMinigames(std::int16_t index) {
    if (index != NoMinigame && !IsMinigame(index)) return Log::Error("Too low games count");
    if (index != NoMinigame) TellWorkers(index, &MinigamesBaseScript::ResetToDefault);
    MinigameActive = false;
    ActiveMinigame = NoMinigame;
}

// The index is not checked here, so callers must do it first. OnUpdate relies on MinigameActive,
// which startMinigame sets only after its check. The hooks are virtual, so each worker's own
// override runs.
void MinigamesMainSystem::TellWorkers(int index, void (MinigamesBaseScript::*hook)()) {
    for (const Ref<MinigamesBaseScript>& worker : MinigameList[index].Workers) ((*worker).*hook)();
}

} // namespace game
