#pragma once

#include "game/Game.h"
#include "network/Network.h"

namespace engine {
class Image;
class InputField;
class Text;
struct Picture;
} // namespace engine

namespace game {

/// A saved friend, and where the server last saw them.
struct FriendContainer {
    Asset<Picture> GetAvatar() const;
    /// Joins the friend's room; when in a room already, only leaves that.
    void Connect() const;

    FriendInfoPacket Friend;
    std::string Name;
    std::string Avatar;
};

/// One row of the friends panel; its object is the row.
class FriendsHelper : public Component {
public:
    static void Describe(TypeInfo<FriendsHelper>& type);

    /// Hides the row when given none.
    void Prepare(const FriendContainer* container);
    void Connect() const { Container.Connect(); }
    void Remove() const;

    Ref<Text> PlayerName;
    Ref<Image> Avatar;
    Ref<SceneObject> JoinButton, Online, Offline;

private:
    FriendContainer Container;
};

/// The friends panel, kept across scenes: presence, joining, and the dialogs that show and take friend IDs.
class FriendsSystem : public Component {
public:
    static void Describe(TypeInfo<FriendsSystem>& type);

    static inline Ref<FriendsSystem> instance;

    /// A new friend ID: a check number, a hyphen and a random GUID.
    static std::string GenerateID();
    static std::string MyGlobalToken();

    void ChangeShow();
    /// Opens it with a faster refresh.
    void Show();
    void Close();

    /// Asks where the saved friends are; while the panel is closed, only with `Now`.
    void LoadFriends(bool Now);
    void UpdateFriends();
    void AddFriend(const std::string& Token, const std::string& Name, const std::string& Avatar);

    void ShowYourTokenDialog();
    void CloseYourTokenDialog() { YourTokenMenu->SetActive(false); }
    void CopyYourToken() const;
    void ShowAddTokenDialog();
    void HideAddTokenDialog() { AddPlayerByTokenMenu->SetActive(false); }
    void HideCheckID() { CheckID->SetActive(false); }
    void AddPlayerByToken();

    /// The panel.
    Ref<SceneObject> ActiveObject;
    /// The template of a row, and what holds the rows.
    Ref<FriendsHelper> FriendsPreset;
    Ref<SceneObject> Parrent;
    Ref<Text> Online, AllFriends;
    /// Kept after the last row.
    Ref<SceneObject> AddFriendButton;
    Ref<SceneObject> YourTokenMenu, AddPlayerByTokenMenu;
    Ref<InputField> YouToken, AddToken;
    /// Says that an ID is wrong.
    Ref<SceneObject> CheckID;

private:
    void OnCreate() override;
    void OnUpdate() override;

    void SetOpen(bool open);
    void Refresh() { LoadFriends(false); }
    void RefreshFast();
    void WorkOnUpdatedFriendList();

    bool isOpenned = false;
    std::vector<FriendContainer> Friends;
    std::vector<Ref<FriendsHelper>> Helpers;
};

} // namespace game
