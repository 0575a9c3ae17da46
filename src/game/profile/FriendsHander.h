#pragma once

#include "game/Game.h"

namespace game {

struct SavedFriend {
    static void Describe(TypeInfo<SavedFriend>& type);

    /// The friend's ID.
    std::string GlobalUnicalToken;
    std::string Name;
    std::string AvatarURL;

    bool operator==(const SavedFriend&) const = default;
};

/// The saved friends and the player's own friend ID. Each change reloads the friends panel.
struct FriendsHander {
    static void Describe(TypeInfo<FriendsHander>& type);

    /// Makes the own ID when there is none yet; every other operation does so too.
    void UpdateFriendID();

    void AddFriend(SavedFriend added);
    void DeleteFriend(const SavedFriend& removed);
    void DeleteFriend(std::string_view id);
    void DeleteFriend(int index);
    void UpdateFriendData(std::string_view id, const std::string& name, const std::string& avatar);

    std::vector<std::string> GetFriendsTokenList();
    std::optional<SavedFriend> GetFriend(std::string_view id);
    bool AreWeFriends(std::string_view id) { return GetFriend(id).has_value(); }

    std::vector<SavedFriend> Friends;
    std::string MyFriendID;

private:
    int IndexOf(std::string_view id) const;
    void Changed();
};

} // namespace game
