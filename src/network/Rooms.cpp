// Finding, joining and leaving rooms, the players in them, and friends.
#include "network/internal/State.h"
#include "protocol/Budgets.h"
#include "protocol/packets/PlayerPackets.h"

#include "core/Text.h"

#include <algorithm>

namespace network {

using namespace VelmoraNetworkBackground;
namespace Log = core::Log;

namespace {

constexpr int OfflinePort = 7777;

/// The room, while the game-server connection stands.
std::shared_ptr<const RoomHandler> JoinedRoom() {
    // A room can still be held after the connection has gone, so holding one is not enough to
    // count as being in it.
    return IsConnectedToGameServerAndReady() ? CurrentRoom() : nullptr;
}

// Sets the room directly, with no request to a server. The local player, under ID 0, is both the
// master and the only member, and an earlier offline room is simply replaced.
void CreateOfflineRoom(const RoomData& room) {
    const PlayerDataPacket player{0, PlayerName(), FriendID()};
    State::Get().CurrentRoom.Set(std::make_shared<RoomHandler>(room, player, std::vector{player}));
}

// Tests the connection before the room, so a caller that fails both sees only the first message.
// The two names exist because JoinOrCreateRoom reports itself as JoinRoom in the second message.
bool MayAskForRoom(std::string_view request, std::string_view requestInRoom) {
    if (!IsConnectedToLBandReady())
        Log::Error("State IsConnectedToLB =False {} ignored.", request);
    else if (InRoom())
        Log::Error("[VelmoraNetworkBackground] Already in room {} ignored.", requestInRoom);
    else
        return true;
    return false;
}

bool RequireLoadBalancer() {
    if (IsConnectedToLBandReady()) return true;
    Log::Error("[VelmoraNetworkBackground] Not connected to LB");
    return false;
}

} // namespace

bool VelmoraNetwork::InRoom() {
    return JoinedRoom() != nullptr;
}

std::shared_ptr<const RoomHandler> VelmoraNetwork::CurrentRoom() {
    // Gives a shared pointer to an unchanging room, so a caller can go on reading it after a later
    // report has replaced it.
    return State::Get().CurrentRoom.Get();
}

void VelmoraNetwork::CreateRoom(std::string name, std::vector<KeyValueSetting> data, std::uint8_t maxPlayers) {
    if (OfflineMode())
        CreateOfflineRoom({"localhost", "localhost", "localhost", OfflinePort, name, 1, maxPlayers, data, {}});
    else if (MayAskForRoom("CreateRoom", "CreateRoom"))
        State::Get().LoadBalancer.SendData(CreateRoomRequestPacket{std::move(name), std::move(data), maxPlayers});
}

void VelmoraNetwork::JoinRoom(RoomData room, std::string password) {
    if (OfflineMode()) return CreateOfflineRoom(room);
    if (!MayAskForRoom("JoinRoom", "JoinRoom")) return;
    // The room came in by value, so the password goes into this copy and not into the caller's
    // record.
    if (room.UsePassword) room.ChangePassword(std::move(password), true);
    State::Get().LoadBalancer.SendData(ClientPacketType::JoinRoomPacket, room);
}

void VelmoraNetwork::JoinOrCreateRoom(const RoomData& room) {
    if (OfflineMode())
        CreateOfflineRoom(room);
    else if (MayAskForRoom("JoinOrCreateRoom", "JoinRoom"))
        State::Get().LoadBalancer.SendData(ClientPacketType::JoinOrCreateRoomPacket, room);
}

void VelmoraNetwork::LeaveRoom() {
    constexpr const char* notInRoom = "[VelmoraNetworkBackground] Not in room LeaveRoom ignored.";
    if (OfflineMode() && !InRoom()) Log::Error(notInRoom);
    if (!IsConnectedToGameServerAndReady())
        Log::Error("State IsConnectedToGameServer =False LeaveRoom ignored.");
    else if (!InRoom())
        Log::Error(notInRoom);
    else
        State::Get().GameServer.LeaveRoom();
}

std::vector<RoomData> VelmoraNetwork::GetRoomList() {
    return State::Get().CachedRoomList.Get();
}

void VelmoraNetwork::RequestNewRoomList() {
    if (RequireLoadBalancer()) State::Get().LoadBalancer.RequestNewRoomList();
}

void VelmoraNetworkBackground::SendRoomDataUpdate(const RoomData& room) {
    // InRoom is tested as well because IsMasterClient, when online, looks only at the held room
    // and not at the connection.
    if (InRoom() && IsMasterClient()) State::Get().GameServer.SendData(ClientPacketType::RoomDataUpdatedPacket, room);
}

bool VelmoraNetwork::IsMasterClient() {
    // Offline the only player is the master, so being in the room settles it and no IDs are
    // compared.
    if (OfflineMode()) return InRoom();
    const auto room = CurrentRoom();
    return room && PlayerID() == room->MasterClientPlayerID();
}

std::uint64_t VelmoraNetworkBackground::MasterClientPlayerID() {
    const auto room = JoinedRoom();
    // 0 stands for having no joined room, the same value that PlayerID has before a server has
    // given one.
    if (!room) return 0;
    return OfflineMode() ? 1 : room->MasterClientPlayerID();
}

PlayerDataPacket VelmoraNetwork::MasterClient() {
    if (const auto room = JoinedRoom()) return room->MasterClient;
    // The logged flag tells the two causes apart: true means that no room is held, false that a
    // room is held but the game-server connection is not ready.
    Log::Error("[VelmoraNetworkBackground] Requested MasterClient but not connected False or room is null {}",
               core::BoolText(!CurrentRoom()));
    return {};
}

std::vector<PlayerDataPacket> VelmoraNetwork::PlayerList() {
    // One pointer serves both the test and the copy, so a room replaced in between cannot make
    // them disagree.
    const auto room = JoinedRoom();
    return room ? room->ConnectedPlayers : std::vector<PlayerDataPacket>();
}

int VelmoraNetwork::CountOfPlayersInRoom() {
    const auto room = JoinedRoom();
    return room ? room->Players() : 0;
}

bool VelmoraNetwork::TryFindPlayer(std::uint64_t playerID, PlayerDataPacket& player) {
    // Cleared first, so each failing return leaves an empty record and not the caller's old one.
    player = {};
    const auto room = JoinedRoom();
    if (!room) return false;
    const auto found = std::ranges::find(room->ConnectedPlayers, playerID, &PlayerDataPacket::PlayerID);
    if (found == room->ConnectedPlayers.end()) return false;
    // A copy, because the room that holds the found record may be released once this method
    // returns.
    player = *found;
    return true;
}

void VelmoraNetwork::RequestMasterClientSwitch(std::uint64_t newMasterClientPlayerID) {
    if (IsMasterClient()) State::Get().GameServer.SendData(MasterClientSwitchRequestPacket{newMasterClientPlayerID});
}

void VelmoraNetwork::CloseConnection(const PlayerDataPacket& player) {
    if (InRoom() && IsMasterClient()) State::Get().GameServer.SendData(CloseConnectionPacket{player});
}

void VelmoraNetwork::FindFriends(std::vector<std::string> friendIDs) {
    // Stored before asking, since the request reads its IDs from the settings. They stay stored
    // when the load balancer is not ready, so a later RequestFriendListUpdate can still use them.
    SetPlayerFriendsIDs(std::move(friendIDs));
    RequestFriendListUpdate();
}

void VelmoraNetwork::SetPlayerFriendsIDs(std::vector<std::string> friendIDs) {
    // The temporary that Lock returns lives to the end of the statement, so the whole assignment
    // happens under it.
    State::Get().Settings.Lock()->FriendsIDs = std::move(friendIDs);
}

void VelmoraNetwork::RequestFriendListUpdate() {
    State& state = State::Get();
    if (!RequireLoadBalancer()) return;
    // The server answers no longer a list.
    std::vector<std::string> asked = state.Settings.Get().FriendsIDs;
    // Only the copy for this request is cut: the first MostFriendsAsked IDs are sent, and the
    // settings keep the full list. IDs beyond the limit are not asked about until they move
    // forward in it.
    if (asked.size() > MostFriendsAsked) asked.resize(MostFriendsAsked);
    state.LoadBalancer.SendData(FriendListInfoRequestPacket{std::move(asked)});
}

std::vector<FriendInfoPacket> VelmoraNetwork::PlayerFriends() {
    return State::Get().PlayerFriends.Get();
}

} // namespace network
