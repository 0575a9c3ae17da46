#pragma once

#include "game/Game.h"

namespace game {

/// The friends panel, kept across scenes.
class FriendsSystem : public Component {
public:
    static inline Ref<FriendsSystem> instance;

    /// A new friend ID: a check number, a hyphen and a random GUID.
    static std::string GenerateID();

    /// Asks where the saved friends are; while the panel is closed, only with `now`.
    void LoadFriends(bool now);
};

} // namespace game
