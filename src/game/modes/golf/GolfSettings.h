#pragma once

#include "game/Game.h"

namespace game {

/// When the golf force line shows.
enum class Golf_ForceLineEnableType { PressOnTheBall, PressMouse, Always };

namespace GolfSettings {

/// Fixed in this build.
constexpr Golf_ForceLineEnableType LineEnableType = Golf_ForceLineEnableType::PressOnTheBall;

} // namespace GolfSettings

} // namespace game
