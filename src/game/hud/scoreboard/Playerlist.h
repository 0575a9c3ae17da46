#pragma once

#include "game/framework/CustomBehaviour.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace game {

class Playerlist;
class PlayerOnServer_Main;

/// One row of the scoreboard.
class PlayerlistBase : public Component {
public:
    static void Describe(TypeInfo<PlayerlistBase>& type);

    virtual void SetData(int index, PlayerOnServer_Main& record, Color color);
    void AddToFriends();
    void ChangeVoiceState();

    Ref<Text> PlayerName, Kill, Death, Score;
    Ref<SceneObject> isDead;
    /// Shown while the player is muted here.
    Ref<SceneObject> MutedMark;
    /// The buttons that make no sense in one's own row.
    Ref<SceneObject> OthersOnly;
    Ref<Image> Avatar, BackgroundImage;
    Ref<game::Playerlist> Playerlist;

private:
    int MyID = 0;
};

/// A row that also shows karma.
class PlayerlistMafiaHelper : public PlayerlistBase {
public:
    static void Describe(TypeInfo<PlayerlistMafiaHelper>& type);

    void SetData(int index, PlayerOnServer_Main& record, Color color) override;

    Ref<Text> Karma;
};

/// The scoreboard: the room, and its players by score.
class Playerlist : public CustomBehaviour {
public:
    static void Describe(TypeInfo<Playerlist>& type);

    static inline Ref<Playerlist> instance;

    void UpdateInterface();
    /// Both take a row's index.
    void ChangeMuteStatus(int row);
    void AddToFriends(int row);

    void YesAddToFriends();
    void CloseAddToFriends() { AddToFriendsDialog->SetActive(false); }
    void CloseAlreadyInFriends() { AlreadyInFriendsDialog->SetActive(false); }
    void OpenGame();

    Ref<Text> Servername, MapName, Players, GamemodeName;
    /// The template of a row, and where the rows go.
    Ref<PlayerlistBase> Preset;
    Ref<SceneObject> Parrent;
    Color DefaultColor;
    bool ColorizePlayerRole = true;
    /// Keeps the in-game menu state from changing.
    bool ShowLocked = false;
    Ref<SceneObject> AddToFriendsDialog, AlreadyInFriendsDialog;
    Ref<Text> AddToFriendsPlayerName, AlreadyInFriendsPlayerName;

private:
    void AwakeMe() override;
    void UpdateMe() override;
    void SetPlayerInfo(PlayerOnServer_Main& record, int row) { Pool[row]->SetData(row, record, RowColor(record)); }
    Color RowColor(PlayerOnServer_Main& record) const;
    Ref<PlayerOnServer_Main> RecordAt(int row) const;

    std::vector<Ref<PlayerlistBase>> Pool;
    std::vector<Ref<PlayerOnServer_Main>> LastFrame_Playerlist;
    Ref<PlayerOnServer_Main> PlayerForAddToFriends;
};

} // namespace game
