#pragma once

#include "game/Game.h"

namespace game {

/// The idle watchdog's record of when the local player last looked and moved.
class PlayerActiveController : public Component {
public:
    static inline Ref<PlayerActiveController> instance;

    void UpdateMouseTime() { LastMouseMoveTime = Time::Now(); }
    void UpdatePlayerMoveTime() { LastPlayerMoveTime = Time::Now(); }

    double LastMouseMoveTime = 0;
    double LastPlayerMoveTime = 0;
};

} // namespace game
