#pragma once

#include "game/Game.h"

namespace game {

/// Which way the golf force line points.
enum class Golf_ForceLineType { Forward, Backward };

/// When the golf force line shows.
enum class Golf_ForceLineEnableType { PressOnTheBall, PressMouse, Always };

namespace GolfSettings {

// Both are fixed in this build.
constexpr Golf_ForceLineType ForceLineType = Golf_ForceLineType::Forward;
constexpr Golf_ForceLineEnableType LineEnableType = Golf_ForceLineEnableType::PressOnTheBall;

} // namespace GolfSettings

} // namespace game
