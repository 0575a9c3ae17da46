#pragma once

#include "game/lobby/RoomChoicePage.h"
#include "game/menu/widgets/SmallWidgets.h"

namespace game {

/// The page that makes a room.
class ServerCreator : public RoomChoicePage {
public:
    static void Describe(TypeInfo<ServerCreator>& type);

    void TheMenuOpened() override;
    void ChangePlayers(int players) { CurrentPlayers = players; }
    void SetPassword(std::string password) { Password = std::move(password); }
    void SetRoomName(std::string name) { RoomName = std::move(name); }
    /// Both take a selector's entry, where 0 stands for any.
    void ChangeGameMode(int id);
    void ChangeMap(int id) { MapID = id - 1; }
    /// A key that is new is added with the default.
    std::string GetGameSetting(const std::string& Key, const std::string& DefaultValue) {
        return Setting(Key, DefaultValue).Value;
    }
    void ChangeGameSetting(const std::string& Key, const std::string& NewValue) {
        Setting(Key, NewValue).Value = NewValue;
    }
    void SetServerSetting(const std::string& Key, const std::string& Value) { ChangeGameSetting(Key, Value); }
    void CreateServer();

    /// Published with the room, in this order.
    std::vector<ServerGameSetting> ServerGameSettings;
    int CurrentPlayers = 16;
    /// A catalogue position and a map index; -1 for any.
    int GamemodeID = 0;
    int MapID = 0;

private:
    void OnCreate() override;
    ServerGameSetting& Setting(const std::string& key, const std::string& fallback);
    void ShowModeSettings();

    std::string Password;
    std::string RoomName;
};

/// A toggle that stands for a game setting.
class ServerGameSettingChangeBase : public Component {
public:
    static void Describe(TypeInfo<ServerGameSettingChangeBase>& type);

    virtual void StateChanged(bool /*NewValue*/) {}

    std::string Key;
    bool Default = false;
    std::string TrueValue = "True", FalseValue = "False";
    Ref<Toggle> MyToggle;
};

/// A game setting of the room being made.
class ServerMPGameSetting : public ServerGameSettingChangeBase {
public:
    static void Describe(TypeInfo<ServerMPGameSetting>& type);

    void StateChanged(bool NewValue) override {
        ServerCreator->ChangeGameSetting(Key, NewValue ? TrueValue : FalseValue);
    }

    Ref<game::ServerCreator> ServerCreator;

private:
    void OnCreate() override;
};

/// A room-size button of the creation page.
class PlayerHighlight : public ChoiceHighlight {
public:
    static void Describe(TypeInfo<PlayerHighlight>& type);

    Ref<ServerCreator> Creator;

private:
    void OnLateUpdate() override { Paint(Creator->CurrentPlayers == myValue, Creator->CurrentPlayers != myValue); }
};

} // namespace game
