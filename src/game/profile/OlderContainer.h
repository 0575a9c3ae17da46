#pragma once

#include "game/profile/DataContainer.h"

// Earlier versions stored the container as an MS-NRBF object graph. It is only ever read.
namespace game {

/// True when the bytes begin as such a stream does.
bool IsOlderContainer(ByteView bytes);

/// Accepts the classes `DataContainer` and `DataNamed` and nothing else. Throws `std::runtime_error`.
DataContainer ReadOlderContainer(ByteView bytes);

} // namespace game
