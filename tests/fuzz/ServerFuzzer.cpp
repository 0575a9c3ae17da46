// What the server takes in: three members of a room, and one client of the load balancer, send what the input says.
#include "protocol/NetworkUtils.h"
#include "protocol/packets/ConnectionPackets.h"
#include "server/internal/GameServer.h"
#include "server/internal/LoadBalancer.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace server;

namespace {

// A peer without a network: what is sent to it vanishes, and a disconnect only raises a flag,
// which its Connection reports later.
struct Caller final : transport::Peer {
    transport::ConnectionState State() const override {
        return Dropped ? transport::ConnectionState::Disconnected : transport::ConnectionState::Connected;
    }
    void Send(core::ByteView, DeliveryMethod) override {}
    void Disconnect(core::ByteView) override { Dropped = true; }
    int Ping() const override { return 0; }
    double RemoteUtcTime() const override { return 0; }
    std::string EndPoint() const override { return "caller"; }
    std::string LocalAddress() const override { return "127.0.0.1"; }

    bool Dropped = false;
};

struct Connection {
    // The listener must know the peer before the first frame arrives, so connecting comes before
    // the hello.
    Connection(transport::Listener& role, const NetDataWriter& hello) : Role(role) {
        Role.OnPeerConnected(Peer);
        Send(hello);
    }

    void Send(const NetDataWriter& frame) {
        if (!Ended) Role.OnReceive(Peer, frame.Data());
    }

    // Reports a drop from outside the listener's own calls, and only once, because the exchange
    // sets Ended the first time. From then on Send delivers nothing.
    void EndIfDropped() {
        if (Peer->Dropped && !std::exchange(Ended, true))
            Role.OnPeerDisconnected(Peer, transport::DisconnectReason::ClosedByRemote, {});
    }

    transport::Listener& Role;
    std::shared_ptr<Caller> Peer = std::make_shared<Caller>();
    bool Ended = false;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const ServerOptions options;
    RoomList rooms;
    GameServer game(options.GameKey, rooms);
    LoadBalancer balancer(options, rooms, game, 1);
    const RoomData room("", "", "", 0, "Room", 1, 4, {}, {});
    rooms.Rooms.emplace_back(room);

    std::vector<Connection> connections;
    // Index 0 is the client of the load balancer, and 1 to 4 belong to the game server. Only 1 to
    // 3 send the join, so 4 begins connected but outside the room.
    connections.emplace_back(balancer, NetworkUtils::WriteData(JoinLoadBalancerPacket{}));
    for (int i = 0; i < 4; ++i) connections.emplace_back(game, NetworkUtils::WriteData(JoinGameServerPacket{}));
    const NetDataWriter join = NetworkUtils::WriteData(ClientPacketType::JoinOrCreateRoomPacket, room);
    for (int i = 1; i < 4; ++i) connections[i].Send(join);

    constexpr int Leave = 31, Join = 32, LongestBody = 120;
    for (FuzzedDataProvider input(data, size); input.remaining_bytes() > 0;) {
        Connection& sender = connections[input.ConsumeIntegralInRange<std::size_t>(0, connections.size() - 1)];
        // Actions 0 to 30 are sent as packet types with the body below, 31 drops the sender and 32
        // repeats the join. The body is consumed in all three cases.
        const int action = input.ConsumeIntegralInRange(0, Join);
        const core::Bytes body = input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(0, LongestBody));
        if (action == Leave)
            sender.Peer->Dropped = true;
        else if (action == Join)
            sender.Send(join);
        else
            sender.Send(NetworkUtils::WriteData(static_cast<ClientPacketType>(action), core::ByteView(body)));
        // Goes over every connection and not just the sender, so a peer that was dropped while
        // another's frame was handled is ended too.
        for (Connection& connection : connections) connection.EndIfDropped();
        balancer.Update();
    }
    return 0;
}
