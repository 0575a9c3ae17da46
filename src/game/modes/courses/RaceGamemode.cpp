/*
 * Registers the race modes and looks up a player's record by ID, which one mode moves to team 0
 * and the other answers with an exception.
 */
#include "game/modes/courses/RaceGamemode.h"

#include "game/match/PlayerOnServer_Main.h"

#include <stdexcept>

namespace game {

REGISTER_COMPONENT(RaceGamemode, Gamemode_Main);
REGISTER_COMPONENT(Gamemode_Bhop, RaceGamemode);
REGISTER_COMPONENT(SurfGamemode, RaceGamemode);

void Gamemode_Bhop::FindTeamForMe(std::uint64_t playerID) {
    for (const auto& record : Records())
        if (record->PlayerID == playerID) record->ChangeTeam(0);
}

void SurfGamemode::FindTeamForMe(std::uint64_t playerID) {
    for (const auto& record : Records())
        if (record->PlayerID == playerID) throw std::logic_error("FindTeamForMe not working!");
}

} // namespace game
