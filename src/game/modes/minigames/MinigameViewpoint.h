#pragma once

#include "game/modes/minigames/MinigamesMainSystem.h"

namespace game {

/// Brings the map's spectator start to this object, so that those who are out watch the game that is on.
class MinigameViewpoint : public MinigamesBaseScript {
public:
    void Activate() override;
};

} // namespace game
