#pragma once

#include "game/hud/combat/TargetLabels.h"
#include "game/match/Gamemode_Main.h"

namespace game {

/// The plain round cycle; the map's `MinigamesMainSystem` runs the games.
class Gamemode_Minigames : public Gamemode_Main {};

/// Names a body whether or not anyone has identified it.
class ShowOnlyHitedDeadPlayerName : public ShowHitedDeadPlayer {
private:
    void SetBodyInfo(const DeadPlayer_Info& body) override;
};

} // namespace game
