/*
 * Moves everyone in a room to the same map by a custom message from the master client. On joining,
 * the master builds a LevelChange from the room's settings, checks that the map exists and
 * publishes it buffered, so that later joiners receive it as well. OnJoined hands incoming custom
 * data to Receive, which checks key and sender, looks the map up again in the local catalogue and
 * loads its scene. A client that can't follow the change disconnects rather than stay in the room
 * on another map.
 */
#include "game/match/LevelChange.h"

#include "game/framework/Virtual.h"
#include "game/framework/loading/SceneLoadingManager.h"
#include "game/framework/resources/ObjectInPool.h"
#include "game/profile/SaveController.h"
#include "network/VelmoraNetworkBackground.h"
#include "protocol/Budgets.h"
#include "protocol/NetDataReader.h"
#include "protocol/NetDataWriter.h"

namespace game {

// The master drops custom data of a key that the table of budgets lacks.
static_assert(core::EnumName(CustomDataKey::LevelChange) == std::string_view(LevelChange::Key));

namespace {

// Three fields of 4 bytes each: scene ID, mode and map. A longer body is accepted and its extra
// bytes are ignored.
constexpr std::size_t MessageSize = 12;

std::optional<int> RoomNumber(std::string_view key) {
    const std::optional<int> number = ParseInt(Virtual::GetGameSetting(key, ""));
    if (!number) Log::Error("Not found {} info in room Data!", key);
    return number;
}

} // namespace

std::optional<LevelChange> LevelChange::FromRoom() {
    // Both settings are read before either is tested, so a room that lacks both logs two errors.
    const std::optional<int> mode = RoomNumber("gamemode"), map = RoomNumber("map");
    if (mode && map) return LevelChange{VelmoraNetworkBackground::SceneID() + 1, *mode, *map};
    VelmoraNetwork::Disconnect();
    return std::nullopt;
}

std::optional<LevelChange> LevelChange::Read(ByteView bytes) {
    if (bytes.size() < MessageSize) {
        Log::Error("A level change of {} bytes is too short", bytes.size());
        return std::nullopt;
    }
    NetDataReader reader(bytes);
    // Braces guarantee that the reads run from left to right, which must match the order in Write.
    // Arguments in a plain function call would have no such order.
    return LevelChange{reader.GetUInt(), reader.GetInt(), reader.GetInt()};
}

Bytes LevelChange::Write() const {
    NetDataWriter writer;
    writer.Put(SceneID);
    writer.Put(Gamemode);
    writer.Put(Map);
    return writer.CopyData();
}

const GamemodeMapDB* LevelChange::FindMap() const {
    if (Map == UserMapID) {
        Log::Error("User maps not implemented");
        return nullptr;
    }
    const Asset<GamemodeDB> mode = ObjectInPool::GamemodesDB().FindGamemode(Gamemode);
    const GamemodeMapDB* map = mode ? mode->MapAt(Map) : nullptr;
    // A map can be listed in the catalogue while its scene isn't in this build, so both are
    // checked.
    if (map && Scenes::Exists(map->GlobalName)) return map;
    Log::Error("Game mode {} has no map {}", Gamemode, Map);
    return nullptr;
}

bool LevelChange::Publish() const {
    // Checked before anything changes: on failure the scene ID stays as it was and nothing is
    // sent.
    if (!FindMap()) return false;
    VelmoraNetworkBackground::UpdateSceneID(SceneID, true);
    VelmoraNetwork::SendCustomData(Key, Write(), RpcTarget::AllBuffered, true);
    return true;
}

bool LevelChange::Receive(const std::string& key, std::uint64_t sender, const Bytes& data) {
    const std::uint64_t master = VelmoraNetworkBackground::MasterClientPlayerID();
    Log::Info("Readed custom data {} {} {}", key, sender, master);
    // True means that there is no reason to leave, not that a level was loaded. Other keys, and
    // level changes from anyone but the master, are passed over this way.
    if (key != Key || sender != master) return true;
    const std::optional<LevelChange> change = Read(data);
    const GamemodeMapDB* map = change ? change->FindMap() : nullptr;
    if (!map) return false;

    VelmoraNetworkBackground::UpdateSceneID(change->SceneID, Virtual::isServer());
    // The next map's loader switches message handling on again.
    Virtual::SetMessageSending(false);
    Log::Debug("Loading ");
    SceneLoadingManager::LoadLocalScene(map->GlobalName, map->GlobalName);
    return true;
}

REGISTER_COMPONENT(OnJoined, Component);

void OnJoined::OnStart() {
    VelmoraNetwork::OnJoinedRoom.Add(this, &OnJoined::JoinedRoom);
    VelmoraNetwork::OnCustomDataReaded.Add(this, &OnJoined::OnCustomDataReaded);
    VelmoraNetwork::OnGameServerConnected.Add(this, &OnJoined::UpdatePlayerInfo);
    VelmoraNetwork::OnLoadBalancerConnected.Add(this, &OnJoined::UpdatePlayerInfo);
}

void OnJoined::JoinedRoom() {
    // The other clients do nothing here; the master's buffered message brings them to the map.
    if (!VelmoraNetwork::IsMasterClient()) return;
    if (VelmoraNetwork::IsConnectedToLB()) VelmoraNetworkBackground::DisconnectLB();
    const std::optional<LevelChange> change = LevelChange::FromRoom();
    // FromRoom has already disconnected when it returns nothing, so only a failed Publish is left
    // to handle.
    if (change && !change->Publish()) VelmoraNetwork::Disconnect();
}

void OnJoined::OnCustomDataReaded(const std::string& key, std::uint64_t sender, const Bytes& data) {
    if (!LevelChange::Receive(key, sender, data)) VelmoraNetwork::Disconnect();
}

void OnJoined::UpdatePlayerInfo() {
    VelmoraNetwork::SetPlayerName(Virtual::v->GetMyName());
    VelmoraNetwork::SetFriendID(Virtual::Save()->Data.FriendsHander.MyFriendID);
}

} // namespace game
