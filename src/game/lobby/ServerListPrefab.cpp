/*
 * Fills one browser row from a room's entries and joins that room on demand. SetData checks the
 * mode, map and password flag before it touches a label, so a room it cannot resolve hides the row
 * instead of showing half of its data. A room that passes is copied into thisRoom, which
 * ConnectToThis hands to the queue.
 */
#include "game/lobby/ServerListPrefab.h"

#include "engine/ui/Ui.h"
#include "game/framework/Virtual.h"
#include "game/framework/resources/ObjectInPool.h"
#include "game/lobby/ConnectQueueController.h"
#include "game/lobby/RoomEntries.h"
#include "game/profile/SaveController.h"

namespace game {

REGISTER_COMPONENT(ServerListPrefab, Component);

void ServerListPrefab::Describe(TypeInfo<ServerListPrefab>& type) {
    type.Field("All", &ServerListPrefab::All)
        .Field("ServerName", &ServerListPrefab::ServerName)
        .Field("Map", &ServerListPrefab::Map)
        .Field("Players", &ServerListPrefab::Players)
        .Field("Gamemode", &ServerListPrefab::Gamemode)
        .Field("MapImage", &ServerListPrefab::MapImage)
        .Field("LockedImage", &ServerListPrefab::LockedImage)
        .Field("ConnectQueue", &ServerListPrefab::ConnectQueue)
        .Action("ConnectToThis", &ServerListPrefab::ConnectToThis);
}

void ServerListPrefab::SetData(const RoomData& myRoom) {
    const auto type = ParseInt(RoomEntry(myRoom, "gamemode", "Gamemode id is not seted").value_or(""));
    const auto mapID = ParseInt(RoomEntry(myRoom, "map", "Map id is not seted").value_or(""));
    const auto locked = ParseFlag(RoomEntry(myRoom, "usePassword", "usePassword is not seted").value_or(""));
    const Asset<GamemodeDB> mode = type ? ObjectInPool::GamemodesDB().FindGamemode(*type) : nullptr;
    // A map index has meaning only within its own mode, so without a known mode there is no map
    // either.
    const GamemodeMapDB* map = mode && mapID ? mode->MapAt(*mapID) : nullptr;
    // A flag of false is a valid answer; only a missing or unreadable one turns the room down.
    if (!map || !locked.has_value()) {
        Log::Error("[ServerListPrefab] A listed room has an unknown mode, map or password flag");
        SetData(false);
        return;
    }
    ServerName->SetText(myRoom.Name);
    MapImage->Picture = map->Icon2x1();
    Map->SetText(map->ShowName());
    LockedImage->SetEnabled(*locked);
    Gamemode->SetText(mode->ShowName());
    Players->SetText(fmt::format("{}/{}", myRoom.Players, myRoom.MaxPlayers));
    thisRoom = myRoom;
    SetData(true);
}

void ServerListPrefab::ConnectToThis() {
    // Name and friend ID are set first, so that they are in place when the queue starts to
    // connect.
    VelmoraNetwork::SetPlayerName(Virtual::v->GetMyName());
    VelmoraNetwork::SetFriendID(Virtual::Save()->Data.FriendsHander.MyFriendID);
    ConnectQueue->Connect(thisRoom);
}

} // namespace game
