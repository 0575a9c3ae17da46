#pragma once

// What every game header starts from.
#include "engine/Engine.h"

namespace network {}

namespace game {

using namespace engine;
using namespace network;

} // namespace game
