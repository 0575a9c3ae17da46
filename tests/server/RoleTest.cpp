#include "server/internal/GameServer.h"

#include "protocol/NetworkUtils.h"
#include "protocol/packets/ConnectionPackets.h"
#include "protocol/packets/PlayerPackets.h"
#include "support/PollUntil.h"
#include "transport/Host.h"

#include <gmock/gmock.h>

#include <thread>

namespace {

using namespace protocol;
using namespace transport;

/// A player's end, which says hello as soon as it is let in.
class Caller final : Listener {
public:
    explicit Caller(std::uint16_t port) : link(host.Connect("127.0.0.1", port, "velmora")) {}

    void Poll() { host.PollEvents(*this); }
    bool IsConnected() const { return link->State() == ConnectionState::Connected; }
    bool HasEnded() const { return link->HasEnded(); }
    /// The server's answer to the hello has come.
    bool IsGreeted() const { return greeted; }
    void SayHello() {
        link->Send(NetworkUtils::WriteData(JoinGameServerPacket{0, 0, "Ann"}).Data(), DeliveryMethod::ReliableOrdered);
    }

private:
    void OnPeerConnected(const PeerPtr&) override {}
    void OnReceive(const PeerPtr&, core::ByteView message) override {
        NetDataReader frame(message), body;
        ClientPacketType type;
        greeted |= NetworkUtils::ReadData(frame, NetworkUtils::HeadNumber, body, type) &&
                   type == ClientPacketType::PlayerJoinAcceptedPacket;
    }
    void OnPeerDisconnected(const PeerPtr&, DisconnectReason, core::ByteView) override {}

    Host host{{.Address = "127.0.0.1"}};
    PeerPtr link;
    bool greeted = false;
};

/// The game server's role on a host that the test polls by hand, as the server's one thread would.
struct SlowServer {
    Host host{{.Address = "127.0.0.1", .MaxPeers = 8}};
    server::RoomList rooms;
    server::GameServer game{"velmora", rooms};

    /// A pass of the server's loop: what has come in is read, then the deadlines are checked.
    void Pass() {
        host.PollEvents(game);
        game.ShedSilent(host.HeardUpTo());
    }
};

TEST(Role, AHelloThatCameInTimeCountsHoweverLateABusyServerReadsIt) {
    SlowServer server;
    Caller ann(server.host.Port());
    ASSERT_TRUE(support::PollUntil([&] { return server.Pass(), ann.Poll(), ann.IsConnected(); }));
    ann.SayHello();
    // The hello comes in at once, but the server's thread is busy with its rooms for longer than the hello may take:
    // it checks the deadlines before it reads what came in meanwhile.
    std::this_thread::sleep_for(server::Role::HelloDeadline + std::chrono::milliseconds(500));
    server.game.ShedSilent(server.host.HeardUpTo());
    ASSERT_TRUE(support::PollUntil([&] { return server.Pass(), ann.Poll(), ann.IsGreeted() || ann.HasEnded(); }));
    EXPECT_TRUE(ann.IsGreeted()) << "a slow server shed a player whose hello came in time";
    EXPECT_FALSE(ann.HasEnded());

    // One that says nothing is let go once the server has read all that came in.
    Caller eve(server.host.Port());
    ASSERT_TRUE(support::PollUntil([&] { return server.Pass(), eve.Poll(), eve.IsConnected(); }));
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(support::PollUntil([&] { return server.Pass(), eve.Poll(), eve.HasEnded(); }))
        << "a silent connection is held";
    EXPECT_GE(std::chrono::steady_clock::now() - start, server::Role::HelloDeadline - std::chrono::milliseconds(100));
    EXPECT_FALSE(ann.HasEnded());
}

} // namespace
