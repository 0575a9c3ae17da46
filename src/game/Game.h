#pragma once

// What every game header starts from.
#include "engine/Engine.h"

namespace game {

using namespace engine;

} // namespace game
