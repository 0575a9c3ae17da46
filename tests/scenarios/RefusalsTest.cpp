#include "core/Files.h"
#include "engine/platform/Platform.h"
#include "protocol/NetworkUtils.h"
#include "protocol/packets/ConnectionPackets.h"
#include "protocol/packets/PlayerPackets.h"
#include "protocol/packets/RoomPackets.h"
#include "support/GameWindow.h"
#include "support/PollUntil.h"
#include "support/Scenario.h"
#include "transport/Host.h"

#include <fmt/core.h>

#include <deque>
#include <numeric>
#include <optional>

using namespace support;

namespace {

/// What the game logs as it opens a dialog that tells the player why he is not let in, and as it sets out for a room.
constexpr std::string_view Told = "[Lobby] The player is told";
constexpr std::string_view Entering = "[GameServerClient] Start Connecting.";

/// How long a player waits on a busy machine for a screen to answer.
constexpr float PlayerWait = 60;

/// The text of that key in a language's file of the game's content.
std::string TextOf(const std::string& language, const std::string& key) {
    const std::string file = engine::Platform::FindNearProgram("content") + "/text/" + language + ".json";
    return Json::Parse(core::Files::Read(file).value())[key].AsString();
}

/// The lines of the game's log that tell the player that text.
std::size_t TimesTold(const GameWindow& game, const std::string& text) {
    return game.Log(fmt::format("{} \"{}\"", Told, text)).size();
}

/// The mean of the screen's bytes around a point.
int Brightness(GameWindow& game, glm::ivec2 point) {
    const std::vector<std::uint8_t> rgb = game.Capture().Around(point, 24);
    return rgb.empty() ? 0 : static_cast<int>(std::accumulate(rgb.begin(), rgb.end(), 0L) / std::ssize(rgb));
}

/// Players who each hold a room of their own, as on a busy server: every room that the list may hold, and with them
/// every seat of the game server. They speak the protocol by hand, through one socket.
class FullServer final : transport::Listener {
public:
    static constexpr int Rooms = 256;

    explicit FullServer(std::uint16_t port) : port(port) {
        // The load balancer takes a few rooms at once from one connection; a fresh one makes the next few.
        constexpr int RoomsPerConnection = 8;
        for (int made = 0; made < Rooms;) {
            transport::Host lobbyHost({.Address = "127.0.0.1"});
            const transport::PeerPtr lobby = Greet(lobbyHost, port, protocol::JoinLoadBalancerPacket{0, 0, "Holder"});
            for (int here = 0; here < RoomsPerConnection && made < Rooms; ++here, ++made) {
                lobby->Send(protocol::NetworkUtils::WriteData(
                                protocol::CreateRoomRequestPacket{fmt::format("Held {}", made), {}, 24})
                                .Data(),
                            transport::DeliveryMethod::ReliableOrdered);
                const auto room = Await<protocol::RoomCreatedPacket>(lobbyHost, lobby).Room;
                const transport::PeerPtr player =
                    Greet(host, static_cast<std::uint16_t>(port + 1), protocol::JoinGameServerPacket{0, 0, "Holder"});
                player->Send(
                    protocol::NetworkUtils::WriteData(protocol::ClientPacketType::JoinOrCreateRoomPacket, room).Data(),
                    transport::DeliveryMethod::ReliableOrdered);
                Await<protocol::RoomCreatedPacket>(host, player);
                players.push_back(player);
            }
            lobby->Disconnect();
            PollUntil([&] { return lobbyHost.PollEvents(*this), lobby->HasEnded(); });
        }
    }

    /// One of them leaves, and his room goes with him.
    void Leave() {
        const transport::PeerPtr leaver = players.back();
        players.pop_back();
        leaver->Disconnect();
        PollUntil([&] { return host.PollEvents(*this), leaver->HasEnded(); });
    }

private:
    transport::PeerPtr Greet(transport::Host& on, std::uint16_t to, const auto& hello) {
        const transport::PeerPtr peer = on.Connect("127.0.0.1", to, "velmora");
        if (!PollUntil([&] { return on.PollEvents(*this), peer->State() == transport::ConnectionState::Connected; }))
            throw std::runtime_error("no connection to the server");
        // Without a key of ours, the server scrambles nothing.
        peer->Send(protocol::NetworkUtils::WriteData(hello).Data(), transport::DeliveryMethod::ReliableOrdered);
        Await<protocol::PlayerJoinAcceptedPacket>(on, peer);
        return peer;
    }

    /// The next packet of that type from that peer; what comes before it, and from others, is let go.
    template <class Packet>
    Packet Await(transport::Host& on, const transport::PeerPtr& from) {
        std::optional<Packet> found;
        const auto look = [&] {
            on.PollEvents(*this);
            for (; !found && !frames.empty(); frames.pop_front()) {
                protocol::NetDataReader frame(frames.front().second), body;
                protocol::ClientPacketType type;
                if (frames.front().first == from.get() &&
                    protocol::NetworkUtils::ReadData(frame, protocol::NetworkUtils::HeadNumber, body, type) &&
                    type == Packet::PacketType)
                    found = protocol::Deserialize<Packet>(body);
            }
            return found.has_value();
        };
        if (!PollUntil(look)) throw std::runtime_error(fmt::format("no {}", protocol::ToString(Packet::PacketType)));
        return *found;
    }

    void OnPeerConnected(const transport::PeerPtr&) override {}
    void OnReceive(const transport::PeerPtr& peer, core::ByteView message) override {
        frames.emplace_back(peer.get(), core::Bytes(message.begin(), message.end()));
    }
    void OnPeerDisconnected(const transport::PeerPtr&, transport::DisconnectReason, core::ByteView) override {}

    std::uint16_t port;
    transport::Host host{{.Address = "127.0.0.1", .MaxPeers = Rooms + 8}};
    std::vector<transport::PeerPtr> players;
    std::deque<std::pair<const transport::Peer*, core::Bytes>> frames;
};

/// The game itself, in its window, is told why the server lets it into no room, and goes on once it may.
class Refusals : public Scenario {
protected:
    /// The game at the main menu under that locale, such as "de_DE.UTF-8", with its twin.
    GameAtMenu& Play(const std::string& locale) {
        ClientOptions own = LaunchOptions();
        own.Language = locale;
        language = locale.substr(0, 2);
        return game.emplace(own, "Vera");
    }

    /// Clicks the widget in the game until it tells the player that text once more; the twin clicks it too.
    void ClickUntilTold(std::string_view path, const std::string& text) {
        const std::size_t before = TimesTold(game->Game, text);
        if (!game->Game.ClickUntil(
                path, [&] { return TimesTold(game->Game, text) > before; }, PlayerWait))
            throw std::runtime_error(fmt::format("{} did not tell the player \"{}\"; the screen is in {}", path, text,
                                                 game->Game.Picture()));
    }

    /// Clicks the dialog's button in the game until the dialog has gone from the screen; the twin clicks it too.
    void Dismiss(std::string_view button) {
        // The dialog dims the whole screen behind it, a corner too.
        constexpr glm::ivec2 Corner{24, 24};
        const int dimmed = Brightness(game->Game, Corner);
        if (!game->Game.ClickUntil(
                button, [&] { return Brightness(game->Game, Corner) > dimmed + 8; }, PlayerWait))
            throw std::runtime_error(
                fmt::format("{} left its dialog on the screen, which is in {}", button, game->Game.Picture()));
    }

    std::string language = "en";
    std::optional<GameAtMenu> game;
};

TEST_F(Refusals, AFullRoomIsToldAndItsQueueTakesTheSeatThatIsFreed) {
    Client& ann = Host("Ann", "FFA", {{"room", "Den"}, {"seats", 2}});
    Client& bob = Join("Bob");
    ann.WaitFor("Virtual.PlayerListCount", 2);
    GameAtMenu& vera = Play("de_DE.UTF-8");
    const std::string full = TextOf(language, "lobby.full");

    // Quick join takes full rooms as well, and the server turns it away.
    vera.Game.OpenRooms("HomePage/Play");
    ClickUntilTold("Go", full);
    EXPECT_TRUE(vera.Twin.Shows("RoomFull"));
    Dismiss("RoomFull/Ok");
    vera.Game.Click("Tabs/Home");

    // The list shows the room full, and offers to wait for a seat.
    vera.Game.OpenRooms("HomePage/Browse");
    vera.Twin.WaitFor("Text.Text", "2/2", {{"on", "Room0/Players"}});
    ClickUntilTold("Room0/Join", full);
    const std::string waiting = TextOf(language, "lobby.inQueue");
    ClickUntilTold("QueueOffer/Ok", waiting);
    // The twin would take the seat; it gives up waiting.
    vera.Twin.Click("InQueue/Cancel");
    // While it waits, each answer that the room is still full is told by the queue alone.
    ASSERT_TRUE(vera.Game.WaitForLog("the queue asks again", 2, PlayerWait)) << "the queue asks no more";
    EXPECT_EQ(TimesTold(vera.Game, full), 2) << "a notice covered the queue";

    bob.Quit();
    ASSERT_TRUE(vera.Game.WaitForLog(Entering, 1, PlayerWait))
        << "the queue did not take the free seat; the screen is in " << vera.Game.Picture();
    ann.WaitFor("Virtual.PlayerListCount", 2);
}

TEST_F(Refusals, AFullServerIsToldAndASeatThatIsFreedLetsThePlayerIn) {
    GameAtMenu& vera = Play("ja_JP.UTF-8");
    FullServer crowd(server.Port());
    const std::string full = TextOf(language, "lobby.serverFull");

    // Every room the server may hold is taken: the 257th is refused.
    vera.Game.OpenRooms("HomePage/Create");
    ClickUntilTold("Go", full);
    EXPECT_TRUE(vera.Twin.Shows("ServerFull"));
    Dismiss("ServerFull/Ok");

    // A player leaves, and his room goes with him: the next try makes a room, and the game loads its map.
    crowd.Leave();
    vera.Game.Enter("Go");
    // It takes its own map's message as the master of its room.
    EXPECT_TRUE(vera.Game.WaitForLog("Readed custom data LevelChange", 1, PlayerWait))
        << "the game is in no room of its own; the screen is in " << vera.Game.Picture();
    EXPECT_EQ(TimesTold(vera.Game, full), 1);
}

} // namespace
