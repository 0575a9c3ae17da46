#pragma once

#include "engine/input/Input.h"
#include "game/Game.h"

namespace game {

/// The controllers of this folder read the keyboard itself, not the input hub, and tell the network nothing.
inline Vec2 WalkAxes() {
    return {Input::Axis("Horizontal"), Input::Axis("Vertical")};
}

} // namespace game
