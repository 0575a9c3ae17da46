/*
 * Reads a listed room's entries as optionals, so a caller has to decide what a missing or
 * unreadable one means.
 */
#include "game/lobby/RoomEntries.h"

namespace game {

std::optional<std::string> RoomEntry(const RoomData& room, std::string_view key, std::string_view complaint) {
    if (KeyValueSetting pair; room.HasData(key, pair)) return pair.Value;
    Log::Error("{}", complaint);
    return std::nullopt;
}

// " TRUE " gives true, while "1" gives nothing.
std::optional<bool> ParseFlag(std::string_view text) {
    const std::string word = ToLower(Trim(text));
    if (word != "true" && word != "false") return std::nullopt;
    return word == "true";
}

} // namespace game
