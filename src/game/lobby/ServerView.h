#pragma once

#include "game/framework/Callbacks.h"
#include "game/framework/TranslatedText.h"
#include "game/menu/MenuTypes.h"
#include "network/VelmoraNetwork.h"

namespace game {

class ServerListPrefab;

/// The browser's figures, each after its caption.
struct ConnectionStatistics {
    static void Describe(TypeInfo<ConnectionStatistics>& type);

    void UpdateStats();
    void UpdatePing(int ping);
    void Clear();

    Ref<Text> PingToServer, ServersOnline, PlayersOnline;
    TranslatedText Ping, Server, Players;
};

/// The room browser: filters the load balancer's list and shows it page by page.
class ServerView : public Component {
public:
    static void Describe(TypeInfo<ServerView>& type);
    static constexpr int RowsOnPage = 20;

    /// Filters and redraws.
    void UpdatePackList(bool RequestNew);
    void Refresh();
    /// Both take a drop-down's entry, where 0 stands for any.
    void SelectGameMode(int mode);
    void SelectMap(int mode);
    /// The next refresh applies it.
    void ChangeSearchName(std::string newName) { CurrentSearch = std::move(newName); }
    /// Turns that many pages, wrapping round.
    void ChangePackID(int how);
    void Reconnect();
    bool UserMapsSelected() const;
    void OnRoomListUpdated(const std::vector<RoomData>& roomList);
    bool PassesFilters(const RoomData& room) const;

    ConnectionStatistics Statistics;
    /// The template row. Its copies are named "Room0", "Room1" and so on.
    Ref<ServerListPrefab> ReadyList;
    Ref<SceneObject> Parent;
    Ref<Text> PoolListInfo;
    Ref<SceneObject> ServersNotFound;
    Ref<Dropdown> Gamemode;
    TranslatedText Any;
    int SelectThisGamemode = 0;
    /// A catalogue position and a map index; -1 for any.
    int CurrentGameMode = -1;
    int CurrentMap = -1;
    int PackID = 0;
    std::string CurrentSearch;
    VoidIntMethod OnGamemodeChanged;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    bool MatchesModeAndMap(const RoomData& room) const;

    std::vector<Ref<ServerListPrefab>> Pool;
    std::optional<std::vector<RoomData>> Rooms;
    std::vector<RoomData> RoomsSorted;
    bool started = false;
};

/// The browser's map filter, offered once a mode is chosen.
class ServerBrowserMapController : public Component {
public:
    static void Describe(TypeInfo<ServerBrowserMapController>& type);

    void GamemodeChanged(int gamemode);

    Ref<game::ServerView> ServerView;
    Ref<Dropdown> Map;
    Ref<SceneObject> All;

private:
    void OnCreate() override;
};

} // namespace game
