#pragma once

#include "game/Game.h"
#include "network/VelmoraNetwork.h"

namespace game {

// A listed room's entries were written by another client: any of them may be missing or unreadable.

/// The entry's text. When there is none, `complaint` goes to the error log.
std::optional<std::string> RoomEntry(const RoomData& room, std::string_view key, std::string_view complaint);

/// "True" or "False" in any case; nothing for another text.
std::optional<bool> ParseFlag(std::string_view text);

} // namespace game
