/*
 * Spawns a character for the local player on a button press and decides when each kind of button
 * is visible. Both buttons share one press handler with a cooldown, while their own updates poll
 * the match state and switch the same root object on or off.
 */
#include "game/hud/SpawnButtons.h"

#include "core/Text.h"
#include "game/framework/MonoExtensions.h"
#include "game/match/Gamemode_Main.h"
#include "game/match/MainModeLoad.h"
#include "game/match/PlayerOnServer_Main.h"

namespace game {

REGISTER_COMPONENT(SpawnButton, Component);
REGISTER_COMPONENT(PlayerReSpawn_Button, SpawnButton);
REGISTER_COMPONENT(Spectator_PlayerSpawn_Button, SpawnButton);

void SpawnButton::Describe(TypeInfo<SpawnButton>& type) {
    type.Field("All", &SpawnButton::All)
        .Field("SpawnDelay", &SpawnButton::SpawnDelay)
        .Action("SpawnPlayer", &SpawnButton::SpawnPlayer);
}

void SpawnButton::SpawnPlayer() {
    // With the default delay, a press at 10.0 s is accepted and moves the timer to 10.5 s; presses
    // up to and including that moment are dropped.
    if (Time::Now() <= SpawnTimer) return;
    SpawnTimer = Time::Now() + SpawnDelay;
    Virtual::v->MyPlayer()->DoSpawnPlayer();
}

void PlayerReSpawn_Button::OnUpdate() {
    const Ref<Gamemode_Main> mode = MainModeLoad::ReadyGamemode();
    const Ref<PlayerOnServer_Main> me = mode && mode->ReSpawnEnabled ? Virtual::v->MyPlayer() : nullptr;
    All->SetActive(me && me->PlayerAlive());
}

void Spectator_PlayerSpawn_Button::OnCreate() {
    SetEnabled(Virtual::getGamemodeID() == static_cast<int>(GamemodeType::Sandbox));
    if (IsEnabled()) All->SetActive(false);
}

void Spectator_PlayerSpawn_Button::OnUpdate() {
    const bool sceneLoaded = static_cast<bool>(MainModeLoad::instance);
    const Ref<PlayerOnServer_Main> me = sceneLoaded ? Virtual::v->MyPlayer() : nullptr;
    // A non-null player implies that the scene is loaded, so the instance is dereferenced only
    // when it exists.
    const bool ready = me && MainModeLoad::instance->GamemodeReady;
    All->SetActive(ready);
    if (!ready)
        Log::Info("Not ready to Start {}{}{}", BoolText(sceneLoaded), sceneLoaded ? " MyPlayer=" : "",
                  me ? me->Name() : "");
}

} // namespace game
