/*
 * Keeps the latest room list, filters it and shows one page of the result in a fixed pool of rows.
 * Changes of mode, map or page, refreshes and lists arriving from the network all end in
 * UpdatePackList, which redraws everything from Rooms, the filters and PackID. A new search text
 * waits for the next such redraw. A change of mode is also raised as an event, from which the map
 * drop-down rebuilds its entries. Drop-down entries are one higher than the indices kept here, so
 * -1 means any.
 */
#include "game/lobby/ServerView.h"

#include "engine/ui/Ui.h"
#include "game/framework/Virtual.h"
#include "game/framework/resources/ObjectInPool.h"
#include "game/lobby/MultiplayerSwitcher.h"
#include "game/lobby/RoomEntries.h"
#include "game/lobby/ServerListPrefab.h"

namespace game {

namespace {
constexpr float ReconnectSeconds = 2;
} // namespace

void ConnectionStatistics::Describe(TypeInfo<ConnectionStatistics>& type) {
    type.Field("PingToServer", &ConnectionStatistics::PingToServer)
        .Field("ServersOnline", &ConnectionStatistics::ServersOnline)
        .Field("PlayersOnline", &ConnectionStatistics::PlayersOnline)
        .Field("Ping", &ConnectionStatistics::Ping)
        .Field("Server", &ConnectionStatistics::Server)
        .Field("Players", &ConnectionStatistics::Players);
}

// The totals cover the whole list, including rooms that the filters hide. Three rooms with 4, 0
// and 9 players give 3 and 13. Without a ready network the ping reads 0.
void ConnectionStatistics::UpdateStats() {
    const std::vector<RoomData> rooms = VelmoraNetwork::GetRoomList();
    int players = 0;
    for (const RoomData& room : rooms) players += room.Players;
    UpdatePing(Virtual::NetworkReady() ? VelmoraNetwork::Ping() : 0);
    ServersOnline->SetText(fmt::format("{} {}", Server.LastText(), rooms.size()));
    PlayersOnline->SetText(fmt::format("{} {}", Players.LastText(), players));
}

void ConnectionStatistics::UpdatePing(int ping) {
    if (PingToServer) PingToServer->SetText(fmt::format("{} {}", Ping.LastText(), ping));
}

void ConnectionStatistics::Clear() {
    // The captions go as well, since they are part of each label's text; the next UpdateStats
    // writes them again.
    for (const Ref<Text>& label : {PingToServer, ServersOnline, PlayersOnline}) label->SetText("");
}

REGISTER_COMPONENT(ServerView, Component);

void ServerView::Describe(TypeInfo<ServerView>& type) {
    type.Field("Statistics", &ServerView::Statistics)
        .Field("ReadyList", &ServerView::ReadyList)
        .Field("Parent", &ServerView::Parent)
        .Field("PoolListInfo", &ServerView::PoolListInfo)
        .Field("ServersNotFound", &ServerView::ServersNotFound)
        .Field("Gamemode", &ServerView::Gamemode)
        .Field("Any", &ServerView::Any)
        .Field("SelectThisGamemode", &ServerView::SelectThisGamemode)
        .State("PackID", &ServerView::PackID)
        .Action("Refresh", &ServerView::Refresh)
        .Action("SelectGameMode", &ServerView::SelectGameMode)
        .Action("SelectMap", &ServerView::SelectMap)
        .Action("ChangeSearchName", &ServerView::ChangeSearchName)
        .Action("ChangePackID", &ServerView::ChangePackID)
        .Action("Reconnect", &ServerView::Reconnect);
}

void ServerView::OnCreate() {
    VelmoraNetwork::OnRoomListUpdated.Add(this, &ServerView::OnRoomListUpdated);
    VelmoraNetwork::OnLoadBalancerPingUpdate.Add(this, [this](int ping) { Statistics.UpdatePing(ping); });
}

void ServerView::OnStart() {
    // UpdatePackList calls this method too, so that the rows exist before it fills them. The flag
    // is set before anything else runs, so the nested call from the UpdatePackList below returns
    // at once.
    if (std::exchange(started, true)) return;
    Reconnect();
    std::vector<std::string> names{Any.LastText()};
    // The mode at catalogue position i becomes entry i + 1, which SelectGameMode turns back into
    // i.
    for (const Asset<GamemodeDB>& mode : Virtual::Gamemodes()) names.push_back(mode->ShowName());
    Gamemode->SetOptions(std::move(names));
    for (int i = 0; i < RowsOnPage; ++i) {
        const Ref<SceneObject> row = Instantiate(ReadyList->Object(), {.Parent = Parent});
        row->SetName(fmt::format("Room{}", i));
        Pool.push_back(row->Get<ServerListPrefab>());
    }
    UpdatePackList(true);
    // This is a drop-down entry and not a catalogue position: 1 selects the first mode, and 0
    // leaves the filter on any.
    if (SelectThisGamemode != 0) SelectGameMode(SelectThisGamemode);
}

void ServerView::OnEnable() {
    // The check keeps a page that is enabled again from starting a second timer.
    if (!IsInvoking("Reconnect")) InvokeEvery("Reconnect", ReconnectSeconds, ReconnectSeconds);
    Reconnect();
    Statistics.UpdateStats();
    // Before the first start there are no rows yet, and OnStart does the first fill itself.
    if (started) {
        // The list may have changed while nobody was listening.
        Rooms.reset();
        Refresh();
    }
    Gamemode->SetValue(0);
    OnGamemodeChanged.Raise(CurrentGameMode);
}

void ServerView::Reconnect() {
    // Repeated calls are expected, from the timer and from each refresh; only one made with
    // neither kind of connection starts a new attempt.
    if (!Virtual::ConnectedToLB() && !Virtual::onServer()) Virtual::v->Connect();
}

void ServerView::Refresh() {
    Reconnect();
    UpdatePackList(true);
}

void ServerView::SelectGameMode(int mode) {
    CurrentGameMode = mode - 1;
    PackID = 0;
    // Listeners hear of the mode first, so the map drop-down is already back on entry 0 when the
    // list is redrawn.
    OnGamemodeChanged.Raise(CurrentGameMode);
    UpdatePackList(true);
}

void ServerView::SelectMap(int mode) {
    PackID = 0;
    CurrentMap = mode - 1;
    // The entry just past the mode's own maps stands for user maps. In a mode with 5 maps, entries
    // 1 to 5 give maps 0 to 4, and entry 6 gives 5, which becomes UserMapID. The test for -1 comes
    // first because at() would throw on it.
    if (CurrentGameMode != -1 && CurrentMap == std::ssize(Virtual::Gamemodes().at(CurrentGameMode)->Maps))
        CurrentMap = UserMapID;
    UpdatePackList(true);
}

bool ServerView::UserMapsSelected() const {
    return CurrentMap == UserMapID;
}

void ServerView::ChangePackID(int how) {
    // Rounds up, so 41 rooms make 3 pages. One step back from page 0 then leads to page 2, and one
    // step on from page 2 leads to page 0. Without rooms there are 0 pages and PackID ends at 0.
    const int pages = (static_cast<int>(RoomsSorted.size()) + RowsOnPage - 1) / RowsOnPage;
    PackID += how;
    if (PackID < 0) PackID = std::max(pages - 1, 0);
    if (PackID >= pages) PackID = 0;
    UpdatePackList(true);
}

void ServerView::OnRoomListUpdated(const std::vector<RoomData>& roomList) {
    Rooms = roomList;
    // No new list is requested here, or each arriving list would ask for the next.
    UpdatePackList(false);
}

void ServerView::UpdatePackList(bool RequestNew) {
    OnStart();
    Statistics.UpdateStats();
    if (RequestNew && VelmoraNetwork::IsConnectedToLBandReady()) VelmoraNetwork::RequestNewRoomList();
    // Rooms is unset until the first list arrives and after OnEnable drops it. A requested list is
    // not awaited: it comes later through OnRoomListUpdated, and this redraw uses what is at hand.
    if (!Rooms) Rooms = VelmoraNetwork::GetRoomList();

    const bool ready = Virtual::NetworkReady();
    // While the network is not ready the earlier result is kept. The rows are hidden all the same,
    // but ServersNotFound goes by that kept result, so losing the connection does not by itself
    // bring up the message.
    if (ready) {
        RoomsSorted.clear();
        for (const RoomData& room : *Rooms)
            if (PassesFilters(room)) RoomsSorted.push_back(room);
    }
    // A search, or rooms closing, can leave the page beyond the last.
    if (PackID * RowsOnPage >= std::ssize(RoomsSorted)) PackID = 0;
    // Page 2 starts at room 40 and is labelled "41-60", however many rooms it holds. With 41
    // rooms, its first row shows the last room and the other 19 are hidden.
    const int first = PackID * RowsOnPage;
    PoolListInfo->SetText(fmt::format("{}-{}", first + 1, first + RowsOnPage));
    for (int i = 0; i < std::ssize(Pool); ++i) {
        if (ready && first + i < std::ssize(RoomsSorted))
            Pool[i]->SetData(RoomsSorted[first + i]);
        else
            Pool[i]->SetData(false);
    }
    ServersNotFound->SetActive(RoomsSorted.empty());
}

bool ServerView::PassesFilters(const RoomData& room) const {
    // A room without a version entry never equals this client's version and is dropped. The tests
    // stop at the first failure, so the complaint about that entry is logged only for rooms that
    // pass the other filters.
    return MatchesModeAndMap(room) && Contains(room.Name, CurrentSearch) &&
           RoomEntry(room, "version", "version id is not seted") == MultiplayerSwitcher::Version();
}

bool ServerView::MatchesModeAndMap(const RoomData& room) const {
    // With no filter set the entries are not even read. A room with an unreadable mode or map
    // passes here, and its row then stays hidden.
    if (CurrentGameMode == -1 && CurrentMap == -1) return true;
    const std::optional<int> mode = ParseInt(RoomEntry(room, "gamemode", "Gamemode id is not seted").value_or(""));
    if (!mode) return false;
    // A missing or unreadable map compares as unequal to every index, so it fails the filter.
    if (CurrentMap != -1 && ParseInt(RoomEntry(room, "map", "Map id is not seted").value_or("")) != CurrentMap)
        return false;
    // The room's entry is a GamemodeType value, while the filter is a catalogue position, so it is
    // translated before the comparison.
    return CurrentGameMode == -1 ||
           ObjectInPool::GamemodesDB().FindGamemodeID(static_cast<GamemodeType>(*mode)) == CurrentGameMode;
}

REGISTER_COMPONENT(ServerBrowserMapController, Component);

void ServerBrowserMapController::Describe(TypeInfo<ServerBrowserMapController>& type) {
    type.Field("ServerView", &ServerBrowserMapController::ServerView)
        .Field("Map", &ServerBrowserMapController::Map)
        .Field("All", &ServerBrowserMapController::All);
}

void ServerBrowserMapController::OnCreate() {
    All->SetActive(false);
    ServerView->OnGamemodeChanged.Add(this, &ServerBrowserMapController::GamemodeChanged);
}

void ServerBrowserMapController::GamemodeChanged(int gamemode) {
    Map->SetValue(0);
    All->SetActive(gamemode != -1);
    // For any mode there is no single list of maps to offer, and at() would throw on -1.
    if (gamemode == -1) return;
    std::vector<std::string> names{ServerView->Any.LastText()};
    for (const GamemodeMapDB& map : Virtual::Gamemodes().at(gamemode)->Maps) names.push_back(map.ShowName());
    Map->SetOptions(std::move(names));
}

} // namespace game
