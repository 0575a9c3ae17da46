/*
 * Joins a room on its game server and turns the server's packets into changes of the shared
 * `State`. The hello and the room request go out on connecting; the answer fills the view ID pools
 * and `CurrentRoom`, and closes the load balancer's connection. Work that touches views or raises
 * events is queued for the main thread, so it runs later than the packet's arrival and in the
 * order queued. When the connection ends, the same queue carries the clean-up.
 */
#include "network/internal/GameServerClient.h"

#include "network/internal/State.h"
#include "network/internal/ViewRegistry.h"
#include "protocol/packets/ConnectionPackets.h"
#include "protocol/packets/PlayerPackets.h"

namespace network {

using namespace VelmoraNetworkBackground;

namespace {

void UpdateRoomHandler(const RoomReport& report) {
    // The handler is replaced as a whole, not edited, so code that still holds the earlier pointer
    // keeps a consistent picture of the room.
    State::Get().CurrentRoom.Set(std::make_shared<RoomHandler>(report.Room, report.MasterClient, report.PlayersInRoom));
}

void Enter(const RoomReport& report, const ViewIDPoolHandler& scenePool, const ViewIDPoolHandler& playerPool) {
    UpdateViewPool(scenePool, playerPool);
    UpdateRoomHandler(report);
    DisconnectLB();
    // The pools and the room are set before this is queued, because registering the scene's views
    // needs both. Handlers of `OnJoinedRoom` run last and find that work done.
    State::Get().AddDataQueue([] {
        SetReadDataEnabled(true);
        RegisterSceneSyncViews();
        RaiseLogged(OnJoinedRoom);
    });
}

void Handle(const RoomCreatedPacket& packet) {
    Enter({packet.Room, true, packet.MasterClient, {packet.MasterClient}}, packet.SceneViewIDPool,
          packet.PlayerViewIDPool);
}

void Handle(const RoomFoundPacket& packet) {
    // The ID came from the server, so it is stored without being published again. It is set before
    // entering, so that the queued work already sees the right map.
    if (packet.HasSceneIDPacket) UpdateSceneID(packet.SceneIDPacket.SceneID, false);
    Enter(packet, packet.SceneViewIDPool, packet.PlayerViewIDPool);
}

void Handle(const UpdateRoomInfoPacket& packet) {
    // Applied at once and again from the queue. If report A is still queued when B arrives, the
    // room goes B, A, B; without the second step it would stay at A.
    UpdateRoomHandler(packet);
    if (packet.HasSceneIDPacket) UpdateSceneID(packet.SceneIDPacket.SceneID, false);
    // An older report may still be waiting for the main thread, and must not have the last word.
    State::Get().AddDataQueue([packet] { UpdateRoomHandler(packet); });
}

void Handle(const OnMasterClientSwitchedPacket& packet) {
    State::Get().AddDataQueue([packet] {
        ViewRegistry::Get().MasterClientSwitched(packet.MasterClient);
        UpdateRoomHandler(packet);
        OnMasterClientSwitched.Raise(packet.MasterClient);
    });
}

void Handle(const OnPlayerConnectedPacket& packet) {
    State::Get().AddDataQueue([packet] {
        UpdateRoomHandler(packet);
        OnPlayerConnected.Raise(packet.ConnectedPlayerData);
    });
}

void Handle(const OnPlayerDisconnectedPacket& packet) {
    State::Get().AddDataQueue([packet] {
        UpdateRoomHandler(packet);
        // Raised before the views are destroyed, so that handlers can still reach the leaving
        // player's objects.
        OnPlayerDisconnected.Raise(packet.DisconnectedPlayerData);
        ViewRegistry::Get().DestroyPlayerViews(packet.DisconnectedPlayerData.PlayerID);
    });
}

/// Reads the one of a variant's packets that has this type.
template <class... Packets>
bool ReadOneOf(GamePacketType type, NetDataReader& body, std::variant<Packets...>& packet) {
    // The fold tries the types in turn and stops at the first match. Only that type is read from
    // `body`, and the comma makes the branch true. With no match the result is false and `packet`
    // is unchanged.
    return ((type == Packets::PacketType && (packet = Deserialize<Packets>(body), true)) || ...);
}

void ReceiveGamePacket(NetDataReader& body) {
    const auto type = Deserialize<GamePacketType>(body);
    GamePacket packet;
    if (ReadOneOf(type, body, packet))
        State::Get().AddGamePacketToQueue(std::move(packet));
    else
        Log::Error("[GameServerClient] Readed wrong GameDataPacketType={} ignored.", ToString(type));
}

void GiveUpRoom() {
    State::Get().CurrentRoom.Set(nullptr);
    SetReadDataEnabled(true);
    // A leftover ID would make `ReceiveInstantiation` drop objects of the next room: with 5 kept
    // here, one stamped 1 would count as belonging to an earlier map.
    UpdateSceneID(0, false);
    ViewRegistry::Get().ClearOnDisconnected();
    RaiseLogged(OnLeftRoom);
}

} // namespace

bool GameServerClient::CreateConnection(const RoomData& room) {
    if (IsConnected()) {
        Log::Error("[GameServerClient] Already connected.");
        return false;
    }
    // Stored before connecting, since `SendHello` reads it as soon as the connection stands.
    pendingRoom.Set(room);
    Log::Info("[GameServerClient] Start Connecting. {}:{}", room.Address, room.Port);
    return Connect(room.Address, room.Port);
}

void GameServerClient::SendHello(const transport::Peer& peer, const Bytes& publicKey) {
    // `MaySend` refuses while message handling is off, so this must come before the hello.
    SetReadDataEnabled(true);
    Log::Info("[GameServerClient] Client Connected to: {}", peer.EndPoint());
    SendData(
        JoinGameServerPacket{NetworkUtils::ProtocolVersion, GameNetworkVersion, PlayerName(), FriendID(), publicKey});
    SendData(ClientPacketType::JoinOrCreateRoomPacket, pendingRoom.Get());
}

void GameServerClient::Dispatch(ClientPacketType type, NetDataReader& body) {
    using Type = ClientPacketType;
    switch (type) {
    case Type::PlayerJoinAcceptedPacket:
        if (Accept(body)) State::Get().Queue(OnGameServerConnected);
        break;
    case Type::RoomCreatedPacket: return Handle(Deserialize<RoomCreatedPacket>(body));
    case Type::RoomFound: return Handle(Deserialize<RoomFoundPacket>(body));
    case Type::RoomNotFoundPacket:
        if (IsConnectedToLB()) RequestNewRoomList();
        return LeaveRoom();
    case Type::RoomIsFullPacket: State::Get().Queue(OnRoomIsFull); return LeaveRoom();
    // It refuses the hello itself when every seat is taken.
    case Type::GameServersNotFoundPacket: State::Get().Queue(OnServerIsFull); return LeaveRoom();
    case Type::OnMasterClientSwitchedPacket: return Handle(Deserialize<OnMasterClientSwitchedPacket>(body));
    case Type::OnPlayerConnectedPacket: return Handle(Deserialize<OnPlayerConnectedPacket>(body));
    case Type::OnPlayerDisconnectedPacket: return Handle(Deserialize<OnPlayerDisconnectedPacket>(body));
    case Type::UpdateRoomInfoPacket: return Handle(Deserialize<UpdateRoomInfoPacket>(body));
    case Type::GameDataPacket: return ReceiveGamePacket(body);
    default: LogWrongType(type);
    }
}

void GameServerClient::OnEnded(transport::DisconnectReason reason, bool) {
    Log::Info("[GameServerClient] Client disconnected: {}", ToString(reason));
    State& state = State::Get();
    state.AddDataQueue([&state] {
        SetReadDataEnabled(true);
        RaiseLogged(OnGameServerDisconnected);
        // Cleared inside the queued item, after the event, so that packets still waiting from the
        // closed connection are not applied afterwards.
        state.Inbox.Lock()->GamePackets.clear();
    });
    UpdateViewPool({}, {});
    // Tested now, while the room is still set. A connection that ends before a room was entered
    // therefore raises `OnGameServerDisconnected` but not `OnLeftRoom`; otherwise both come, in
    // that order.
    if (CurrentRoom()) state.AddDataQueue(GiveUpRoom);
    // With message handling off, the two items above would wait for ever.
    state.MustResumeReading = true;
}

bool GameServerClient::MaySend() const {
    return ReadDataEnabled();
}

void GameServerClient::OnLatencyUpdate(const PeerPtr&, int milliseconds) {
    State::Get().Queue(OnGameServerPingUpdate, milliseconds);
}

transport::RequestAnswer GameServerClient::OnConnectionRequest(std::string_view) {
    Log::Error("[GameServerClient] Connection request.");
    return transport::RequestAnswer::Ignore;
}

} // namespace network
