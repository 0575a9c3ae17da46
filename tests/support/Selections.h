#pragma once

#include "support/Client.h"

// Each narrows a command to the objects meant; `more` holds the command's other arguments.
namespace support {

/// Reads all that match, as a list.
inline With Every(With more = {}) {
    more.emplace_back("all", true);
    return more;
}

/// Selects within the objects that meet every condition.
inline With Where(With conditions, With more = {}) {
    more.emplace_back("where", std::move(conditions));
    return more;
}

/// Selects within what the local player owns.
inline With Own(With more = {}) {
    return Where({{"VelmoraSyncView.IsMine", true}}, std::move(more));
}

/// Selects within what the other players own.
inline With Others(With more = {}) {
    return Where({{"VelmoraSyncView.IsMine", false}}, std::move(more));
}

/// Selects within what that client's player owns, on whichever client the command runs.
inline With Of(Client& owner, With more = {}) {
    const Json playerID = owner.Do("wait", Own({{"what", "PlayerOnServer_Main.PlayerID"}, {"above", 0}}));
    return Where({{"VelmoraSyncView.PlayerID", playerID}}, std::move(more));
}

/// Selects the root of the local player's character.
inline With OwnCharacter(With more = {}) {
    return Where({{"VelmoraSyncView.IsMine", true}, {"PlayerHealth", true}}, std::move(more));
}

/// Selects the root of another player's character.
inline With OtherCharacter(With more = {}) {
    return Where({{"VelmoraSyncView.IsMine", false}, {"PlayerHealth", true}}, std::move(more));
}

} // namespace support
