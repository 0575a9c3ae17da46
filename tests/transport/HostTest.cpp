/*
 * Runs transport hosts against one another over loopback and checks what each one reports. An End
 * owns a host and is also the listener that records its events, and Poll drives the listed ends in
 * turn until a condition holds. An end left out of that list gets no PollEvents call, which
 * several tests use to play a busy or silent side. The last test instead floods a server with bare
 * ENet calls that carry no key.
 */
#include "transport/Host.h"

#include "support/PollUntil.h"
#include "transport/Crc32c.h"

#include <enet/enet.h>
#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace transport;

/// A host that keeps what it is told.
struct End : Listener {
    // The settings come by value so that the address can be replaced with loopback, whatever the
    // test passed. Socket is optional so that it can be built after that change, and so that a
    // test can destroy the host while its records live on.
    explicit End(HostSettings settings = {}) {
        settings.Address = "127.0.0.1";
        Socket.emplace(settings);
    }

    RequestAnswer OnConnectionRequest(std::string_view key) override {
        return key == "key" ? RequestAnswer::Accept : RequestAnswer::Reject;
    }
    // Nothing clears Other on a disconnect, so it tells that a peer has connected, not that it
    // still is.
    void OnPeerConnected(const PeerPtr& peer) override { Other = peer; }
    void OnReceive(const PeerPtr&, core::ByteView message) override { Received.push_back(core::ToText(message)); }
    void OnLatencyUpdate(const PeerPtr&, int milliseconds) override { Latency = milliseconds; }
    void OnPeerDisconnected(const PeerPtr&, DisconnectReason reason, core::ByteView data) override {
        // Endings grows with each report, so a repeated one would show, while Farewell keeps just
        // the latest data.
        Endings.push_back(reason);
        Farewell = core::ToText(data);
    }

    std::optional<Host> Socket;
    PeerPtr Other;
    std::vector<std::string> Received;
    std::optional<int> Latency;
    std::vector<DisconnectReason> Endings;
    std::string Farewell;
};

// Each pass polls all the listed ends before it asks `done`, so the condition sees what that pass
// delivered.
bool Poll(std::initializer_list<End*> ends, const std::function<bool()>& done) {
    return support::PollUntil([&] {
        for (End* end : ends) end->Socket->PollEvents(*end);
        return done();
    });
}

// Waits for both sides, since each learns of the connection in a poll of its own.
bool Connect(End& client, End& server) {
    client.Socket->Connect("localhost", server.Socket->Port(), "key");
    return Poll({&client, &server}, [&] { return client.Other && server.Other; });
}

// The sum of "12345" seeds the sum over "6789", so the expected value is that of "123456789" in
// one piece. The caller below relies on the same chaining.
TEST(Transport, ChecksumIsCrc32c) {
    EXPECT_EQ(Crc32c(core::ToBytes("6789"), Crc32c(core::ToBytes("12345"))), 0xE3069283);
}

TEST(Transport, ReliableMessagesSurviveLossAndLatencyInOrder) {
    const HostSettings bad{.PingIntervalMs = 50, .Simulate = {.Latency = true, .PacketLoss = true}};
    End client(bad), server(bad);
    ASSERT_TRUE(Connect(client, server));
    std::vector<std::string> sent;
    for (std::size_t i = 0; i < 50; ++i) {
        // Lengths run from 0 to 4900 bytes, so the empty message and ones too long for a usual
        // network frame are both covered, and no two are equal, which makes a wrong order visible.
        sent.push_back(std::string(i * 100, 'x'));
        client.Other->Send(core::ToBytes(sent.back()), DeliveryMethod::ReliableOrdered);
    }
    ASSERT_TRUE(Poll({&client, &server}, [&] { return server.Received.size() == sent.size() && client.Latency; }));
    EXPECT_EQ(server.Received, sent);
    // Both ends delay what passes through them, so a round trip takes at least two of the smallest
    // delays.
    EXPECT_GE(*client.Latency, 2 * bad.Simulate.MinLatencyMs);
    EXPECT_NEAR(client.Other->RemoteUtcTime(), static_cast<double>(std::time(nullptr)), 5);
}

TEST(Transport, EveryStepOfTheHandshakeKeepsTryingOnALossyLink) {
    // 150 attempts 20 ms apart give about three seconds of trying. Loss is random, so one success
    // would prove little; hence the rounds with fresh hosts.
    const HostSettings bad{
        .ConnectRetryMs = 20, .MaxConnectAttempts = 150, .Simulate = {.PacketLoss = true, .PacketLossPercent = 40}};
    for (int round = 0; round < 12; ++round) {
        End client(bad), server(bad);
        ASSERT_TRUE(Connect(client, server));
    }
}

TEST(Transport, ClosingDeliversWhatWasSentAndThenTheFarewell) {
    End client, server;
    ASSERT_TRUE(Connect(client, server));
    client.Other->Send(core::ToBytes("last words"), DeliveryMethod::ReliableOrdered);
    client.Other->Disconnect(core::ToBytes("bye"));
    // The second call must neither report another ending nor replace the farewell "bye" with an
    // empty one.
    client.Other->Disconnect();
    client.Socket->PollEvents(client);
    EXPECT_EQ(client.Endings, std::vector{DisconnectReason::ClosedLocally}) << "reported by the very next poll, once";

    // The server has not been polled since the message was sent, so the message and the farewell
    // must both outlast the client's host.
    client.Socket.reset();
    // Other still holds the peer of a destroyed host. This send must have no effect, so "last
    // words" stays the only message received.
    client.Other->Send(core::ToBytes("after the host is gone"), DeliveryMethod::Sequenced);
    ASSERT_TRUE(Poll({&server}, [&] { return !server.Endings.empty(); }));
    EXPECT_EQ(server.Received, std::vector<std::string>{"last words"});
    EXPECT_EQ(server.Farewell, "bye");
}

TEST(Transport, AnEndThatIsNotPolledStaysAlive) {
    End client({.PingIntervalMs = 20}), server;
    ASSERT_TRUE(Connect(client, server));
    for (int pings = 0; pings < 3; ++pings) {
        // Without the reset, a latency measured earlier would end the wait at once. The server is
        // not polled here, so each new value shows that it answers pings without PollEvents.
        client.Latency.reset();
        ASSERT_TRUE(Poll({&client}, [&] { return client.Latency.has_value(); }));
    }
}

TEST(Transport, FailedConnectionsAreReported) {
    // `deaf` has an open port but loses every packet, so its caller meets silence rather than a
    // refusal.
    End server, deaf({.Simulate = {.PacketLoss = true, .PacketLossPercent = 100}});
    End refused, unanswered({.ConnectRetryMs = 20});
    refused.Socket->Connect("127.0.0.1", server.Socket->Port(), "wrong");
    unanswered.Socket->Connect("127.0.0.1", deaf.Socket->Port(), "key");
    ASSERT_TRUE(Poll({&server, &refused, &unanswered},
                     [&] { return !refused.Endings.empty() && !unanswered.Endings.empty(); }));
    EXPECT_EQ(refused.Endings, std::vector{DisconnectReason::ConnectionRejected});
    EXPECT_EQ(unanswered.Endings, std::vector{DisconnectReason::ConnectionFailed});
    EXPECT_FALSE(server.Other);
    // The port is already taken by `server`, so the host's constructor throws out of End's.
    EXPECT_THROW(End({.Port = server.Socket->Port()}), SocketError);
}

TEST(Transport, AServerThatAnswersLateButLivesLetsItsCallerIn) {
    // A patience of a second, and a server whose one thread is busy for more than twice that before it answers.
    End client({.ConnectRetryMs = 100}), server({.ConnectRetryMs = 100});
    client.Socket->Connect("127.0.0.1", server.Socket->Port(), "key");
    const auto busyUntil = std::chrono::steady_clock::now() + std::chrono::milliseconds(2500);
    // The result is ignored because the wait may end in two ways, by time or by the client giving
    // up; the next check tells which.
    Poll({&client}, [&] { return std::chrono::steady_clock::now() > busyUntil || !client.Endings.empty(); });
    ASSERT_TRUE(client.Endings.empty()) << "the caller gave up on a live server";
    ASSERT_TRUE(Poll({&client, &server}, [&] { return client.Other && server.Other; }));
    EXPECT_TRUE(client.Endings.empty());
}

/// Dials over and over from one address, and never presents a key.
class KeylessCaller {
public:
    explicit KeylessCaller(std::uint16_t port) : host(Open()), target{.port = port} {
        enet_address_set_host(&target, "127.0.0.1");
    }
    ~KeylessCaller() { enet_host_destroy(host); }

    /// Keeps `most` calls dialled, and returns how many of them the other end holds now.
    int Keep(std::size_t most) {
        ENetEvent event;
        while (enet_host_service(host, &event, 0) > 0) {
            if (event.type == ENET_EVENT_TYPE_CONNECT) ++held;
            // A dial that never got through also ends in a disconnect event. `data` is set on
            // connecting, so a call that was never counted is not subtracted.
            if (event.type == ENET_EVENT_TYPE_DISCONNECT && event.peer->data) --held;
            // ENet hands a received packet over to the caller, who must destroy it.
            if (event.type == ENET_EVENT_TYPE_RECEIVE) enet_packet_destroy(event.packet);
            event.peer->data = event.type == ENET_EVENT_TYPE_CONNECT ? event.peer : nullptr;
        }
        // Every slot not fully disconnected counts, including those still dialling or closing.
        // With 390 in use and `most` at 400, ten new calls are made; with `most` at 0, none.
        std::size_t dialling = 0;
        for (ENetPeer& peer : std::span(host->peers, host->peerCount))
            dialling += peer.state != ENET_PEER_STATE_DISCONNECTED;
        for (; dialling < most; ++dialling) enet_host_connect(host, &target, 1, 0);
        // Sends the new calls now instead of at the next service.
        enet_host_flush(host);
        return held;
    }

private:
    static ENetHost* Open() {
        ENetAddress local{.port = 0};
        enet_address_set_host(&local, "127.0.0.1");
        // 512 slots leave room above the 400 calls that the test keeps up. Port 0 above lets the
        // system choose a free one.
        ENetHost* host = enet_host_create(&local, 512, 1, 0, 0);
        // ENet drops a datagram whose checksum does not match, so this must be the sum that the
        // server uses, carried on from buffer to buffer.
        host->checksum = [](const ENetBuffer* buffers, std::size_t count) {
            std::uint32_t crc = 0;
            for (const ENetBuffer& buffer : std::span(buffers, count))
                crc = Crc32c({static_cast<const std::uint8_t*>(buffer.data), buffer.dataLength}, crc);
            return crc;
        };
        return host;
    }

    ENetHost* host;
    ENetAddress target;
    int held = 0;
};

TEST(Transport, CallersThatNeverPresentTheKeyAreFewForEachAddressAndLeaveRoomForOthers) {
    // Slots for 64 connections, and 400 calls from the caller's own address that never present the key.
    End server({.MaxPeers = 64});
    KeylessCaller crowd(server.Socket->Port());
    int most = 0;
    // The server is polled first, then the crowd redials; `most` keeps the highest number held at
    // any one time.
    const auto flood = [&] {
        server.Socket->PollEvents(server);
        most = std::max(most, crowd.Keep(400));
    };
    // Waits until 16 calls are held, so that the honest caller arrives when the crowd is already
    // in.
    ASSERT_TRUE(support::PollUntil([&] { return flood(), most >= 16; })) << "no call got through at all";
    End honest;
    const auto asked = std::chrono::steady_clock::now();
    honest.Socket->Connect("127.0.0.1", server.Socket->Port(), "key");
    ASSERT_TRUE(support::PollUntil([&] {
        flood();
        honest.Socket->PollEvents(honest);
        return honest.Other && server.Other;
    })) << "an honest caller found no slot";
    EXPECT_TRUE(honest.Endings.empty());
    testing::Test::RecordProperty(
        "connectedMilliseconds",
        static_cast<int>(
            std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - asked).count()));
    // Those let go hear of it a moment later; all would be let go after the patience of five seconds.
    const auto settled = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Keep(0) dials nobody but still handles events, so the count can settle. Two seconds is well
    // below the patience of five, so a timeout cannot account for the drop.
    while (crowd.Keep(0) > 16 && std::chrono::steady_clock::now() < settled)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_LE(crowd.Keep(0), 16) << "the keyless are held beyond their share";
}

} // namespace
