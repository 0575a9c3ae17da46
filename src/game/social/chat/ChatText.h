#pragma once

#include "game/Game.h"

namespace game {

/// What a typed line asks for: a command, or words to send.
struct ChatInput {
    static ChatInput Parse(const std::string& typed);

    /// In lower case and without its slash.
    std::optional<std::string> Command;
    /// A command's argument, or the message without its team prefix.
    std::string Words;
    bool ForTeam = false;
};

/// Cuts a text into the pieces that fit a row of the chat.
std::vector<std::string> CutIntoRows(std::string_view text);

} // namespace game
