/*
 * Keeps the round's player list, keyed by PlayerID, and empties it at each new round after saving
 * the profile.
 */
#include "game/modes/RosterGamemode.h"

#include "game/match/PlayerOnServer_Main.h"
#include "game/profile/SaveController.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(RosterGamemode, Gamemode_Main);

void RosterGamemode::Describe(TypeInfo<RosterGamemode>& type) {
    type.Field("BodyChecked", &RosterGamemode::BodyChecked)
        .Field("BodyCheckedNonePlayer", &RosterGamemode::BodyCheckedNonePlayer);
}

// For a listed player only the flag changes; the team stays the one noted at first listing. A new
// player without a role is not listed.
void RosterGamemode::RegisterPlayer(PlayerOnServer_Main& record, bool dead) {
    const auto entry = std::ranges::find(PlayersInfo, record.PlayerID, &PlayerInfoContainer::PlayerID);
    if (entry != PlayersInfo.end())
        entry->IsDead = dead;
    else if (const RoleInfo* role = record.Role())
        PlayersInfo.push_back({record.PlayerID, dead, role->UniqueTeamID});
}

// Returns a copy, which stays valid when the list grows or is cleared.
std::optional<PlayerInfoContainer> RosterGamemode::ContainsPlayer(std::uint64_t playerID) const {
    const auto entry = std::ranges::find(PlayersInfo, playerID, &PlayerInfoContainer::PlayerID);
    if (entry == PlayersInfo.end()) return std::nullopt;
    return *entry;
}

void RosterGamemode::InvokeOnStartingNewRound() {
    Virtual::Save()->SaveAll();
    // Cleared before the base call, so players registered during that call stay listed.
    PlayersInfo.clear();
    Gamemode_Main::InvokeOnStartingNewRound();
}

} // namespace game
