/*
 * Picks a random room among those that fit the chosen mode, map and size. The selectors set
 * GameMode, Map and Players, Matches compares them with one room, and FindRoom filters the
 * network's list through it. While the page is open a timer refreshes the server list, until
 * OnDisable cancels it.
 */
#include "game/lobby/RandomRoom.h"

#include "game/lobby/MultiplayerSwitcher.h"
#include "game/lobby/RoomEntries.h"
#include "game/lobby/ServerCreator.h"
#include "game/lobby/ServerView.h"
#include "game/menu/widgets/UI_SelectBase.h"

namespace game {

namespace {
constexpr float RefreshSeconds = 2;
} // namespace

REGISTER_COMPONENT(RandomRoom, RoomChoicePage);

void RandomRoom::Describe(TypeInfo<RandomRoom>& type) {
    type.Field("Players", &RandomRoom::Players)
        .Field("GameMode", &RandomRoom::GameMode)
        .Field("Map", &RandomRoom::Map)
        .Field("ServerCreator", &RandomRoom::ServerCreator)
        .Field("ServerList", &RandomRoom::ServerList)
        .Action("SetPlayers", &RandomRoom::SetPlayers)
        .Action("FindRoom", &RandomRoom::FindRoom)
        .Action("RefreshServerList", &RandomRoom::RefreshServerList)
        .Action("ThrowSettingsToCreate", &RandomRoom::ThrowSettingsToCreate)
        .Action("CloseNotFind", &RandomRoom::CloseNotFind);
}

void RandomRoom::OnCreate() {
    Shown().Maps->OnSelectChanged.Add(this, &RandomRoom::SetMap);
    Shown().Gamemode->OnSelectChanged.Add(this, &RandomRoom::SetGamemode);
}

void RandomRoom::TheMenuOpened() {
    ListModes();
    CloseNotFind();
    ListMaps(GameMode);
    RefreshServerList();
    // Cancelled before it is started, so opening the page again does not leave two timers running.
    CancelInvoke("RefreshServerList");
    InvokeEvery("RefreshServerList", RefreshSeconds, RefreshSeconds);
}

void RandomRoom::SetGamemode(int value) {
    // Entry 0 means any and becomes -1; entry 3 becomes catalogue position 2.
    GameMode = value - 1;
    ListMaps(GameMode);
    // A map that the new mode lacks would match no room, with no tile marked to say why.
    if (GameMode != -1 && !Virtual::Gamemodes().at(GameMode)->MapAt(Map)) Shown().Maps->Select(0);
}

void RandomRoom::RefreshServerList() {
    ServerList->Refresh();
}

void RandomRoom::ThrowSettingsToCreate() {
    // Both values go over as they stand, -1 for any included.
    ServerCreator->GamemodeID = GameMode;
    ServerCreator->MapID = Map;
}

bool RandomRoom::Matches(const RoomData& room) const {
    // Each lookup runs only if the one before it found something. The first missing entry
    // therefore ends the chain and leaves version empty, which the test below catches.
    const auto mode = RoomEntry(room, "gamemode", "Not found gamemode info in room Data!");
    const auto map = mode ? RoomEntry(room, "map", "Not found map info in room Data!") : std::nullopt;
    constexpr std::string_view NoPasswordInfo = "Not found usePassword info in room Data!";
    const auto locked = map ? RoomEntry(room, "usePassword", NoPasswordInfo) : std::nullopt;
    const auto version = locked ? RoomEntry(room, "version", NoPasswordInfo) : std::nullopt;
    // Mode and map must be numbers even when the player accepts any.
    if (!version || !ParseInt(*mode) || !ParseInt(*map)) return false;
    // With any mode the map is not compared, so a Map left from an earlier mode does no harm.
    if (GameMode != -1) {
        // GameMode is a position in the catalogue, while the room carries the mode's own id, so
        // the one is turned into the other first.
        if (ParseInt(*mode) != Virtual::Gamemodes().at(GameMode)->GamemodeID()) return false;
        if (Map != -1 && ParseInt(*map) != Map) return false;
    }
    // An unreadable password flag counts as locked here, because FindRoom joins with an empty
    // password. The size must be equal: with Players at 24, a room for 16 does not match.
    return !ParseFlag(*locked).value_or(true) && (Players == 0 || room.MaxPlayers == Players) &&
           *version == MultiplayerSwitcher::Version();
}

void RandomRoom::FindRoom() {
    std::vector<RoomData> rooms = VelmoraNetwork::GetRoomList();
    const std::size_t listed = rooms.size();
    // The filter works on a local list; its earlier length is kept for the log.
    std::erase_if(rooms, [this](const RoomData& room) { return !Matches(room); });
    Log::Info("Rooms to connect {}/{}", rooms.size(), listed);
    // Picking an index needs at least one room, hence the test before it.
    if (!rooms.empty()) VelmoraNetwork::JoinRoom(rooms[Random::Index(rooms.size())], "");
    // Set in both cases, so a successful search also hides the message of a failed one.
    Shown().NotFindMessage->SetActive(rooms.empty());
}

REGISTER_COMPONENT(PlayerHighlightRandom, ChoiceHighlight);

void PlayerHighlightRandom::Describe(TypeInfo<PlayerHighlightRandom>& type) {
    type.Field("Creator", &PlayerHighlightRandom::Creator);
}

} // namespace game
