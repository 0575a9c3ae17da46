#include "voice/Session.h"

#include <gmock/gmock.h>

namespace {

using namespace voice;

/// A host whose packets go nowhere but into a list.
struct Host : VoiceServer {
    Host() {
        // Odd players are one team, even ones the other; everyone hears room "0".
        MayHear = [](PeerID peer, const std::string& room) { return room == "0" || room == TeamOf(peer); };
    }
    static std::string TeamOf(PeerID peer) { return peer % 2 ? "7" : "8"; }

    void SendReliable(PeerID peer, core::ByteView packet) override { Sent.emplace_back(peer, Decode(packet)); }
    void SendUnreliable(PeerID peer, core::ByteView packet) override { Sent.emplace_back(peer, Decode(packet)); }
    void RelayUnreliable(const std::vector<PeerID>& peers, core::ByteView packet) override {
        Relays.push_back(peers);
        VoiceServer::RelayUnreliable(peers, packet);
    }

    /// How many frames of that talker reached `peer`, and whether `peer` was welcomed.
    int FramesFrom(PeerID talker, PeerID peer) const {
        return static_cast<int>(std::ranges::count_if(Sent, [&](const auto& sent) {
            const auto* speech = sent.second ? std::get_if<Speech>(&*sent.second) : nullptr;
            return sent.first == peer && speech && speech->Talker == talker;
        }));
    }
    bool Welcomed(PeerID peer) const {
        return std::ranges::any_of(Sent, [&](const auto& sent) {
            return sent.first == peer && sent.second && std::holds_alternative<Welcome>(*sent.second);
        });
    }
    void Talk(PeerID talker, const std::string& room, int frames, std::size_t bytes = 60) {
        for (int i = 0; i < frames; ++i)
            Receive(talker, Encode(Speech{0, room, 1, static_cast<std::uint16_t>(i), core::Bytes(bytes, 1)}));
    }

    std::vector<std::pair<PeerID, std::optional<Packet>>> Sent;
    /// The peers of each relayed frame, one list a frame.
    std::vector<std::vector<PeerID>> Relays;
};

TEST(VoiceHost, AHelloListensOnlyToTheRoomsThatItsSenderMayHear) {
    Host host;
    Rooms everyRoom;
    for (int room = 0; room < 10; ++room) everyRoom.insert(std::to_string(room));
    host.Receive(2, Encode(Hello{1, everyRoom}));
    host.Receive(4, Encode(Hello{1, {"0", "8"}}));
    host.Receive(5, Encode(Hello{1, {"0", "7"}}));
    // Unwelcome, the greedy hello is sent again, as one whose role has just changed would be.
    EXPECT_FALSE(host.Welcomed(2));
    EXPECT_TRUE(host.Welcomed(4));

    host.Talk(3, "7", 5);
    host.Talk(3, "0", 5);
    host.Talk(3, "8", 5); // not his team's
    EXPECT_EQ(host.FramesFrom(3, 2), 5) << "everyone's room only";
    EXPECT_EQ(host.FramesFrom(3, 4), 5);
    EXPECT_EQ(host.FramesFrom(3, 5), 10) << "his team and everyone's";
}

TEST(VoiceHost, RelaysATalkerAtMostAtTheRateOfSpeechAndNoFrameLongerThanTheEncoderWrites) {
    Host host;
    host.Receive(5, Encode(Hello{1, {"0", "7"}}));
    // Half a second of speech at once, as a slow frame gathers it, is relayed whole.
    host.Talk(3, "0", 25);
    EXPECT_EQ(host.FramesFrom(3, 5), 25);
    host.Talk(3, "0", 2000);
    EXPECT_LE(host.FramesFrom(3, 5), 25 + 5) << "a flood is cut to the rate of speech";
    // Each room that he may speak into has a rate of its own.
    host.Talk(3, "7", 10);
    EXPECT_GE(host.FramesFrom(3, 5), 35);

    host.Talk(1, "0", 1, MaxFrameBytes);
    host.Talk(1, "0", 3, MaxFrameBytes + 1);
    EXPECT_EQ(host.FramesFrom(1, 5), 1);
    host.ClientDisconnected(3);
    host.Talk(3, "0", 1);
    EXPECT_GE(host.FramesFrom(3, 5), 36) << "one who comes back starts afresh";
}

TEST(VoiceHost, AFrameGoesOutOnceForAllWhoHearItAndTheHostHearsItHimself) {
    // A full room, the host among it: every frame of a talker is one message of the host's, however many hear it.
    Host host;
    constexpr PeerID Master = 2;
    std::vector<core::Bytes> heardHere;
    host.SetLocalPeer(Master, [&](core::ByteView packet) { heardHere.emplace_back(packet.begin(), packet.end()); });
    for (PeerID peer = 1; peer <= 24; ++peer) host.Receive(peer, Encode(Hello{1, {"0", Host::TeamOf(peer)}}));
    host.Sent.clear();
    heardHere.clear();

    host.Talk(3, "0", 10);
    ASSERT_EQ(host.Relays.size(), 10);
    std::vector<PeerID> others;
    for (PeerID peer = 1; peer <= 24; ++peer)
        if (peer != 3 && peer != Master) others.push_back(peer);
    EXPECT_EQ(host.Relays.front(), others) << "everyone but the talker, and the host hears it here";
    EXPECT_EQ(heardHere.size(), 10);
    EXPECT_EQ(host.FramesFrom(3, 5), 10);
    EXPECT_EQ(host.FramesFrom(3, 3), 0);

    // A team's room goes to its team alone, in one message too.
    host.Relays.clear();
    host.Talk(4, "8", 1);
    ASSERT_EQ(host.Relays.size(), 1);
    EXPECT_THAT(host.Relays.front(), testing::Each(testing::Truly([](PeerID peer) { return peer % 2 == 0; })));
    EXPECT_EQ(host.Relays.front().size(), 10) << "the even players but the talker and the host";
    EXPECT_EQ(heardHere.size(), 11);
}

} // namespace
