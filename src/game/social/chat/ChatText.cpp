/*
 * Sorts a typed line into a command, a team message or a plain message, and cuts long text into
 * pieces the size of a chat row.
 */
#include "game/social/chat/ChatText.h"

namespace game {

namespace {

constexpr std::string_view TeamPrefix = "/team";
/// In UTF-16 units.
constexpr std::size_t RowLength = 40;

bool BeginsPair(char16_t unit) {
    return (unit & 0xFC00) == 0xD800;
}

} // namespace

ChatInput ChatInput::Parse(const std::string& typed) {
    const std::string lower = ToLower(typed);
    // "/team hi" gives the words " hi" for the team, while "/team" alone is not longer than the
    // prefix and goes on to be read as a command.
    if (lower.size() > TeamPrefix.size() && lower.starts_with(TeamPrefix))
        return {{}, typed.substr(TeamPrefix.size()), true};
    if (typed.starts_with('.')) return {{}, typed.substr(1), true};
    if (!typed.starts_with('/') || typed.size() < 2) return {{}, typed, false};
    const std::size_t blank = lower.find(' ');
    if (blank == std::string::npos) return {lower.substr(1), lower, false};
    return {lower.substr(1, blank - 1), lower.substr(blank + 1), false};
}

std::vector<std::string> CutIntoRows(std::string_view text) {
    const std::u16string units = ToUtf16(text);
    std::u16string_view rest = units;
    std::vector<std::string> rows;
    while (rest.size() > RowLength) {
        // If the 40th unit begins a surrogate pair, the row ends after 39 and the pair opens the
        // next row whole.
        const std::size_t length = BeginsPair(rest[RowLength - 1]) ? RowLength - 1 : RowLength;
        rows.push_back(FromUtf16(rest.substr(0, length)));
        rest.remove_prefix(length);
    }
    // This runs for an empty text too, so callers get at least one row.
    rows.push_back(FromUtf16(rest));
    return rows;
}

} // namespace game
