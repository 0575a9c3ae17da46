/*
 * Destroys the character of each recorded player before RosterGamemode sets up the round, but only
 * when the spawn type is OnRoundStarts.
 */
#include "game/modes/mafia/Gamemode_Mafia.h"

#include "game/match/PlayerOnServer_Main.h"

namespace game {

REGISTER_COMPONENT(Gamemode_Mafia, RosterGamemode);

void Gamemode_Mafia::GenerateStartRoundAllPlayersTeam() {
    if (SpawnType == GamemodeSpawnType::OnRoundStarts)
        for (const auto& record : Records()) {
            record->DestroyPlayer();
            Log::Info("Destroying player {}", record->Name());
        }
    RosterGamemode::GenerateStartRoundAllPlayersTeam();
}

} // namespace game
