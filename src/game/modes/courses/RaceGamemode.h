#pragma once

#include "game/match/Gamemode_Main.h"

namespace game {

/// A race over a course: whoever reaches the goal is announced, and the round goes on.
class RaceGamemode : public Gamemode_Main {
public:
    void ShowVictory(std::uint64_t winner) override { Send("ShowWinTeam", RpcTarget::All, winner); }
};

/// The race from platform to platform.
class Gamemode_Bhop : public RaceGamemode {
public:
    /// Puts that player, if listed, in the first team.
    void FindTeamForMe(std::uint64_t playerID);
};

/// The race along ramps.
class SurfGamemode : public RaceGamemode {
public:
    /// Not supported: throws for a listed player.
    void FindTeamForMe(std::uint64_t playerID);
};

} // namespace game
