#pragma once

#include "game/lobby/RoomChoicePage.h"
#include "game/menu/widgets/SmallWidgets.h"

namespace game {

class ServerCreator;
class ServerView;

/// Quick join: enters a random open room of the chosen mode, map and size.
class RandomRoom : public RoomChoicePage {
public:
    static void Describe(TypeInfo<RandomRoom>& type);

    void TheMenuOpened() override;
    /// Both take a selector's entry, where 0 stands for any.
    void SetGamemode(int value);
    void SetMap(int value) { Map = value - 1; }
    void SetPlayers(int value) { Players = static_cast<std::uint8_t>(value); }
    void FindRoom();
    bool Matches(const RoomData& room) const;
    void RefreshServerList();
    /// Hands the mode and the map to the creation page.
    void ThrowSettingsToCreate();
    void CloseNotFind() { Shown().NotFindMessage->SetActive(false); }

    /// 0 for any size.
    std::uint8_t Players = 24;
    /// A catalogue position and a map index; -1 for any.
    int GameMode = -1;
    int Map = -1;
    Ref<game::ServerCreator> ServerCreator;
    Ref<ServerView> ServerList;

private:
    void OnCreate() override;
    void OnDisable() override { CancelInvoke("RefreshServerList"); }
};

/// A room-size button of the quick-join page.
class PlayerHighlightRandom : public ChoiceHighlight {
public:
    static void Describe(TypeInfo<PlayerHighlightRandom>& type);

    Ref<RandomRoom> Creator;

private:
    void OnLateUpdate() override { Paint(Creator->Players == myValue, Creator->Players != myValue); }
};

} // namespace game
