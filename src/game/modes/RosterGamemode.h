#pragma once

#include "game/match/Gamemode_Main.h"

namespace game {

/// What a round has found out about a player.
struct PlayerInfoContainer {
    std::uint64_t PlayerID = 0;
    bool IsDead = false;
    int UniqueTeamID = 0;
};

/// A mode that keeps a list of each round's players, and saves the profile when a round starts.
class RosterGamemode : public Gamemode_Main {
public:
    static void Describe(TypeInfo<RosterGamemode>& type);

    /// Lists the player, or updates the flag of one who is listed.
    void RegisterPlayer(PlayerOnServer_Main& record, bool dead);
    std::optional<PlayerInfoContainer> ContainsPlayer(std::uint64_t playerID) const;

    /// The chat line for an identified body: finder and body, or the body alone.
    TranslatedText BodyChecked, BodyCheckedNonePlayer;
    std::vector<PlayerInfoContainer> PlayersInfo;

protected:
    void InvokeOnStartingNewRound() override;
};

} // namespace game
