#pragma once

#include "game/Game.h"

namespace game {

/// A planted bomb.
class BombController : public Component {
public:
    /// Seconds left.
    float Timer = 0;
};

} // namespace game
