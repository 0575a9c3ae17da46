/*
 * Keeps the friend list and the player's own ID. The deletions all end in the one that takes an
 * index, and each change ends in Changed, which makes a missing ID and then has the friends panel
 * reload, if there is one. The public lookups can make the ID as well, which is why they are not
 * const.
 */
#include "game/profile/FriendsHander.h"

#include "game/social/FriendsSystem.h"

#include <algorithm>

namespace game {

void SavedFriend::Describe(TypeInfo<SavedFriend>& type) {
    type.Field("GlobalUnicalToken", &SavedFriend::GlobalUnicalToken)
        .Field("Name", &SavedFriend::Name)
        .Field("AvatarURL", &SavedFriend::AvatarURL);
}

void FriendsHander::Describe(TypeInfo<FriendsHander>& type) {
    type.Field("Friends", &FriendsHander::Friends).Field("MyFriendID", &FriendsHander::MyFriendID);
}

void FriendsHander::UpdateFriendID() {
    if (MyFriendID.empty()) MyFriendID = FriendsSystem::GenerateID();
}

void FriendsHander::AddFriend(SavedFriend added) {
    Friends.push_back(std::move(added));
    Changed();
}

void FriendsHander::DeleteFriend(const SavedFriend& removed) {
    // All three fields must match, so a copy with an outdated name is not found. The index is then
    // the size, such as 3 in a list of 3, and the index overload erases nothing.
    DeleteFriend(static_cast<int>(std::find(Friends.begin(), Friends.end(), removed) - Friends.begin()));
}

void FriendsHander::DeleteFriend(std::string_view id) {
    // An unknown ID gives -1, which erases nothing but still reloads the panel.
    DeleteFriend(IndexOf(id));
}

void FriendsHander::DeleteFriend(int index) {
    if (index >= 0 && index < std::ssize(Friends)) Friends.erase(Friends.begin() + index);
    Changed();
}

void FriendsHander::UpdateFriendData(std::string_view id, const std::string& name, const std::string& avatar) {
    for (SavedFriend& saved : Friends) {
        // The loop goes on after a match, because AddFriend does not keep duplicates out; IndexOf
        // stops at the first.
        if (saved.GlobalUnicalToken != id) continue;
        saved.Name = name;
        saved.AvatarURL = avatar;
    }
    Changed();
}

std::vector<std::string> FriendsHander::GetFriendsTokenList() {
    UpdateFriendID();
    std::vector<std::string> ids;
    for (const SavedFriend& saved : Friends) ids.push_back(saved.GlobalUnicalToken);
    return ids;
}

std::optional<SavedFriend> FriendsHander::GetFriend(std::string_view id) {
    UpdateFriendID();
    const int index = IndexOf(id);
    // The caller gets a copy, so changing it does not change the list.
    return index < 0 ? std::nullopt : std::optional(Friends[index]);
}

int FriendsHander::IndexOf(std::string_view id) const {
    for (int i = 0; i < std::ssize(Friends); ++i)
        if (Friends[i].GlobalUnicalToken == id) return i;
    return -1;
}

void FriendsHander::Changed() {
    UpdateFriendID();
    if (FriendsSystem::instance) FriendsSystem::instance->LoadFriends(false);
}

} // namespace game
