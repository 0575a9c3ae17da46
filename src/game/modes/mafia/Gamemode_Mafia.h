#pragma once

#include "game/modes/RosterGamemode.h"

namespace game {

/// A hidden team against everyone else. Each round begins with new characters.
class Gamemode_Mafia : public RosterGamemode {
private:
    void GenerateStartRoundAllPlayersTeam() override;
};

} // namespace game
