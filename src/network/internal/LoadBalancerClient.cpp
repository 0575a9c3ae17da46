/*
 * Talks to the server that lists rooms and finds a game server for them. After the hello is
 * accepted, room lists and friend lists are stored in `State` and announced through queued events,
 * and refusals become events too. A created room or a found server leads straight to
 * `ConnectToGS`; this connection is not closed here at that point.
 */
#include "network/internal/LoadBalancerClient.h"

#include "network/internal/State.h"
#include "protocol/packets/ConnectionPackets.h"
#include "protocol/packets/PlayerPackets.h"

namespace network {

using namespace VelmoraNetworkBackground;

bool LoadBalancerClient::CreateConnection(const std::string& address, int port) {
    // An existing connection gives false without a log entry and is left as it is.
    return !IsConnected() && Connect(address, port);
}

void LoadBalancerClient::RequestNewRoomList() {
    SendData(RoomListRequestPacket{"Room list request"});
}

void LoadBalancerClient::Disconnect() {
    ServerClient::Disconnect(UserRequest);
    core::Log::Info("[LoadBalancerClient] DIsconnect.");
}

void LoadBalancerClient::SendHello(const transport::Peer&, const core::Bytes& publicKey) {
    SendData(JoinLoadBalancerPacket{NetworkUtils::ProtocolVersion, GameNetworkVersion, PlayerName(), FriendID(),
                                    NetworkStatisticsEnabled(), publicKey});
}

void LoadBalancerClient::Dispatch(ClientPacketType type, NetDataReader& body) {
    State& state = State::Get();
    switch (type) {
    case ClientPacketType::PlayerJoinAcceptedPacket:
        if (Accept(body)) state.Queue(OnLoadBalancerConnected);
        break;
    case ClientPacketType::RoomCreatedPacket: ConnectToGS(Deserialize<RoomCreatedPacket>(body).Room); break;
    case ClientPacketType::GameServerFoundPacket: ConnectToGS(Deserialize<GameServerFoundPacket>(body).Room); break;
    // The wanted room is not there, so a new list is requested instead of raising an event.
    case ClientPacketType::RoomNotFoundPacket: RequestNewRoomList(); break;
    case ClientPacketType::RoomIsFullPacket: state.Queue(OnRoomIsFull); break;
    case ClientPacketType::GameServersNotFoundPacket: state.Queue(OnServerIsFull); break;
    case ClientPacketType::RoomPasswordIsWrong: state.Queue(OnRoomPasswordIsWrong); break;
    case ClientPacketType::FriendListInfoResponsePacket:
        // Stored before the event is queued, so that handlers read the new list.
        state.PlayerFriends.Set(Deserialize<FriendListInfoResponsePacket>(body).Friends);
        state.Queue(OnFriendListUpdated);
        break;
    case ClientPacketType::UpdateRoomsPacket:
        state.CachedRoomList.Set(Deserialize<UpdateRoomsPacket>(body).Rooms);
        // `GetRoomList()` is called when the item runs, not when the packet arrives, so handlers
        // get the list as it stands by then.
        state.AddDataQueue([] { RaiseLogged(OnRoomListUpdated, GetRoomList()); });
        break;
    default: LogWrongType(type);
    }
}

void LoadBalancerClient::OnDecryptionFailed() {
    core::Log::Info("Decription failed.");
    Disconnect();
}

void LoadBalancerClient::OnEnded(transport::DisconnectReason reason, bool wasAccepted) {
    core::Log::Info("[LoadBalancerClient] Client disconnected: {}", ToString(reason));
    State::Get().CachedRoomList.Set({});
    // An attempt that was never accepted raised no `OnLoadBalancerConnected`, so it gets no
    // matching disconnect event either.
    if (wasAccepted) State::Get().Queue(OnLoadBalancerDisconnected);
}

void LoadBalancerClient::OnLatencyUpdate(const PeerPtr&, int milliseconds) {
    State::Get().Queue(OnLoadBalancerPingUpdate, milliseconds);
}

} // namespace network
