#include "support/Floods.h"
#include "protocol/Budgets.h"
#include "protocol/NetworkUtils.h"
#include "protocol/packets/ConnectionPackets.h"
#include "protocol/packets/GamePackets.h"
#include "protocol/packets/PlayerPackets.h"
#include "protocol/packets/RoomPackets.h"
#include "support/PollUntil.h"
#include "transport/Host.h"

#include <fmt/core.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <regex>
#include <thread>

using namespace support;

namespace {

using FloodsOfAHostilePeer = Scenario;

/// When each line of the client's log file that holds `text` was written, in seconds.
std::vector<double> LineTimes(const Client& client, std::string_view text) {
    std::vector<double> times;
    std::ifstream file(client.DataFolder() + "/velmora.log");
    // Each line starts "2026-12-29 21:30:35.123 ".
    for (std::string line; std::getline(file, line);) {
        int hours = 0, minutes = 0;
        double seconds = 0;
        if (line.find(text) == std::string::npos ||
            std::sscanf(line.c_str(), "%*d-%*d-%*d %d:%d:%lf", &hours, &minutes, &seconds) != 3)
            continue;
        double time = hours * 3600 + minutes * 60 + seconds;
        // Past midnight.
        if (!times.empty() && time < times.back()) time += 24 * 3600;
        times.push_back(time);
    }
    return times;
}

/// How many drops of that kind the client's log tells: one for each line that names a reason, and those that it counts
/// as dropped before or since.
int DropsTold(const Client& client, std::string_view kind) {
    std::ifstream file(client.DataFolder() + "/velmora.log");
    const std::regex before(R"(\((\d+) more dropped before\))");
    const std::regex since(R"(Dropped (\d+) more of )");
    int told = 0;
    for (std::string line; std::getline(file, line);) {
        if (line.find(fmt::format("{} from player", kind)) == std::string::npos) continue;
        std::smatch count;
        if (std::regex_search(line, count, since)) {
            told += std::stoi(count[1]);
            continue;
        }
        if (line.find("are left") == std::string::npos) continue;
        ++told;
        if (std::regex_search(line, count, before)) told += std::stoi(count[1]);
    }
    return told;
}

TEST_F(FloodsOfAHostilePeer, ObjectsWithoutTheirDataHoldUpNoPacketBehindThem) {
    HostileRoom room(*this);
    // 3,000 creations in about six seconds, ten a frame; Bob speaks as the last one goes.
    EXPECT_EQ(room.Eve.Do("flood", {{"kind", "broken objects"}, {"count", 3000}, {"perFrame", 10}}).AsInt(), 3000);
    const double delay = room.ChatDelay("past the flood");
    RecordProperty("chatDelaySeconds", fmt::format("{:.2f}", delay));
    EXPECT_LT(delay, 3) << "Bob's line waited behind Eve's objects";
    // A line a second tells of them, not one an object, and every drop is told, in a line or in a count. How far apart
    // the lines are depends on when a client gets to its packets: one that stalls through the flood handles it in one
    // frame and tells it in one line, so that a line is due as soon as a second has passed is left to the report's own
    // test, on a clock of its own.
    for (Client* client : {&room.Ann, &room.Bob}) {
        const auto told = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (DropsTold(*client, "InstantiatePacket") < 3000 && std::chrono::steady_clock::now() < told)
            client->Do("wait", {{"seconds", 0.25}});
        EXPECT_EQ(DropsTold(*client, "InstantiatePacket"), 3000) << "each drop is told, in a line or in a count";
        const std::vector<double> times = LineTimes(*client, "are left");
        ASSERT_GE(times.size(), 1) << "the flood was not told";
        if (times.size() < 2) continue;
        std::vector<double> gaps;
        for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
        std::ranges::sort(gaps);
        const std::string shown = fmt::format("{:.3f}", fmt::join(gaps, " "));
        RecordProperty("secondsBetweenLines", shown);
        // The log's clock counts milliseconds.
        EXPECT_GE(gaps.front(), 0.998) << shown;
    }
    room.ExpectPlayToGoOn();
}

TEST_F(FloodsOfAHostilePeer, BigObjectsCountTowardTheBoundsOfWhatTheRoomKeeps) {
    HostileRoom room(*this);
    const double before = ResidentMegabytes(server.ProcessID());
    room.Eve.Do("flood", {{"kind", "objects"}, {"count", 150}, {"size", 1 << 20}, {"perFrame", 1}});
    // Her line comes after everything that she sent.
    room.Eve.Say("all made");
    room.AwaitLine("all made");
    const double flooded = ResidentMegabytes(server.ProcessID());
    room.LateJoin("Dee");
    const double joined = ResidentMegabytes(server.ProcessID());
    RecordProperty("serverMegabytes", fmt::format("{:.1f} {:.1f} {:.1f}", before, flooded, joined));
    // She sent 150 MB; the room keeps a few at most, and sends a joiner no more.
    EXPECT_LT(flooded - before, 32) << before << " MB before the flood, " << flooded << " after";
    EXPECT_LT(joined - before, 32) << before << " MB before the flood, " << joined << " after a late join";
    room.ExpectPlayToGoOn();
}

TEST_F(FloodsOfAHostilePeer, LeaversWithThousandsOfObjectsEachHoldUpNoLine) {
    HostileRoom room(*this);
    constexpr int Leavers = 5, Objects = 5'000;
    std::vector<Client*> crowd{&room.Eve};
    for (int i = 1; i < Leavers; ++i) crowd.push_back(&Join(fmt::format("Eve {}", i)));
    for (Client* eve : crowd) eve->Do("flood", {{"kind", "broken objects"}, {"count", Objects}, {"perFrame", 50}});
    // The last line comes after everything that they sent.
    crowd.back()->Say("all made");
    room.AwaitLine("all made");
    const int present = room.Ann.Read("Virtual.PlayerListCount").AsInt();
    for (Client* eve : crowd) eve->Terminate();
    // The server tells of a departure before it takes the leaver's objects away, so Bob speaks while it does.
    room.Ann.Do("wait", {{"what", "Virtual.PlayerListCount"}, {"below", present}, {"timeout", 60}});
    const double delay = room.ChatDelay("after they left");
    RecordProperty("chatDelaySeconds", fmt::format("{:.2f}", delay));
    EXPECT_LT(delay, 1) << "Bob's line waited while the server took away what they had made";
    for (Client* eve : crowd) EXPECT_EQ(eve->WaitForExit(), 0);
    room.Ann.Do("wait", {{"what", "Virtual.PlayerListCount"}, {"below", present - Leavers + 1}, {"timeout", 60}});
    room.ExpectPlayToGoOn(3);
}

TEST_F(FloodsOfAHostilePeer, QuickRejoinsLeaveNoCallsThatKeepALateJoinerOut) {
    HostileRoom room(*this);
    const Json record = room.Ann.Read("VelmoraSyncView.ViewID",
                                      Where({{"VelmoraSyncView.IsMine", true}, {"PlayerOnServer_Main", true}}));
    const protocol::RoomData listed =
        RawPeer(server.Port(), protocol::JoinLoadBalancerPacket{0, 0, "Eve"}).FirstListedRoom();
    // A call that changes nothing, with a text of 1,000 bytes, kept for later players on a view that outlives her.
    const core::Bytes call = CallWithText("PlayerOnServer_Main", "SyncName", std::string(1000, 'E'));
    const double before = ResidentMegabytes(server.ProcessID());
    const auto started = std::chrono::steady_clock::now();
    constexpr int Rejoins = 170, Calls = 64;
    for (int rejoin = 0; rejoin < Rejoins; ++rejoin) {
        RawPeer eve(server.Port() + 1, protocol::JoinGameServerPacket{0, 0, "Eve"});
        eve.Enter(listed);
        for (int i = 0; i < Calls; ++i)
            eve.Send(protocol::RPCPacket{eve.ID,
                                         static_cast<std::uint32_t>(record.AsInt()),
                                         false,
                                         protocol::RpcTarget::OthersBuffered,
                                         {},
                                         call});
        eve.Settle();
    }
    RecordProperty(
        "rejoinSeconds",
        fmt::format("{:.2f}", std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count()));
    RecordProperty("serverMegabytes", fmt::format("{:.1f} {:.1f}", before, ResidentMegabytes(server.ProcessID())));

    // Dee joins with a hat on, and whoever joins after her sees it.
    Client& dee = SignIn("Dee");
    dee.Do("wear", {{"hat", "Hat_Crown"}});
    const int present = room.Ann.Read("Virtual.PlayerListCount").AsInt();
    dee.Do("join");
    dee.WaitFor("MainModeLoad.PlayersOnServer.size", present + 1, {{"timeout", 60}});
    const Json deeID = dee.Do("wait", Own({{"what", "PlayerOnServer_Main.PlayerID"}, {"above", 0}}));
    room.ExpectPlayToGoOn(3);
    // The late player of that check has left again; one who stays sees the hat too.
    Client& fay = SignIn("Fay");
    fay.Do("join");
    fay.WaitFor("SyncItems.Hat", "Hat_Crown", Where({{"VelmoraSyncView.PlayerID", deeID}, {"SyncItems", true}}));
    EXPECT_EQ(room.Ann.Read("SyncItems.Hat", Where({{"VelmoraSyncView.PlayerID", deeID}, {"SyncItems", true}})),
              Json("Hat_Crown"));
}

/// Connections that present the game's key and then say nothing, from addresses of their own.
///
/// One counts as held once it has stayed a second: the server takes a connection in before it knows whether to keep
/// it, and one that it refuses, or that makes it let go of another, is let go of at once.
class SilentCrowd final : public transport::Listener {
public:
    SilentCrowd(std::uint16_t firstPort, int addresses, int perPort) : poller([this] { Poll(); }) {
        for (int a = 0; a < addresses; ++a) {
            auto& host = *hosts.emplace_back(std::make_unique<transport::Host>(transport::HostSettings{
                .Address = fmt::format("127.0.0.{}", 2 + a), .MaxPeers = static_cast<std::size_t>(2 * perPort + 8)}));
            for (int i = 0; i < perPort; ++i)
                for (const std::uint16_t port : {firstPort, static_cast<std::uint16_t>(firstPort + 1)})
                    links.push_back(host.Connect("127.0.0.1", port, "velmora"));
        }
        ready = true;
    }
    ~SilentCrowd() override {
        stopping = true;
        poller.join();
    }

    static constexpr auto Settled = std::chrono::seconds(1);

    /// How many the server holds now, has held at most at once, and has accepted in all.
    std::size_t Held() const {
        return Count([this] { return held.size(); });
    }
    std::size_t MostHeld() const {
        return Count([this] { return mostHeld; });
    }
    std::size_t Accepted() const {
        return Count([this] { return accepted; });
    }

private:
    void Poll() {
        while (!stopping) {
            if (ready) {
                for (const auto& host : hosts) host->PollEvents(*this);
                const std::lock_guard lock(sync);
                const auto settled = std::chrono::steady_clock::now() - Settled;
                mostHeld = std::max<std::size_t>(
                    mostHeld, std::ranges::count_if(held, [&](const auto& entry) { return entry.second <= settled; }));
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    std::size_t Count(const auto& what) const {
        const std::lock_guard lock(sync);
        return what();
    }
    void OnPeerConnected(const transport::PeerPtr& peer) override {
        const std::lock_guard lock(sync);
        held.emplace(peer.get(), std::chrono::steady_clock::now());
        ++accepted;
    }
    void OnReceive(const transport::PeerPtr&, core::ByteView) override {}
    void OnPeerDisconnected(const transport::PeerPtr& peer, transport::DisconnectReason, core::ByteView) override {
        const std::lock_guard lock(sync);
        held.erase(peer.get());
    }

    std::vector<std::unique_ptr<transport::Host>> hosts;
    std::vector<transport::PeerPtr> links;
    mutable std::mutex sync;
    /// Each with when it came.
    std::map<const transport::Peer*, std::chrono::steady_clock::time_point> held;
    std::size_t mostHeld = 0, accepted = 0;
    std::atomic<bool> ready = false, stopping = false;
    std::thread poller;
};

TEST_F(FloodsOfAHostilePeer, SilentConnectionsLeaveHonestPlayersTheirSeats) {
    HostileRoom room(*this);
    // 2,048 connections from 32 addresses, more than the server has slots for.
    const SilentCrowd crowd(server.Port(), 32, 32);
    const auto waitUntil = [](const auto& done, std::chrono::seconds most) {
        const auto deadline = std::chrono::steady_clock::now() + most;
        while (!done() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        return done();
    };
    ASSERT_TRUE(waitUntil([&] { return crowd.Accepted() > 0; }, std::chrono::seconds(10))) << "no silent connection";
    const double joinSeconds = room.LateJoin("Dee");
    RecordProperty("joinSeconds", fmt::format("{:.2f}", joinSeconds));
    // The server lets a silent connection go after 5 s: a player who waited that long had no seat until then.
    EXPECT_LT(joinSeconds, 5) << "a new player waited for a seat";
    // Those that never say hello are let go of in a few seconds.
    EXPECT_TRUE(waitUntil([&] { return crowd.Held() == 0; }, std::chrono::seconds(30)))
        << crowd.Held() << " silent connections are still held";
    RecordProperty("silentConnections", fmt::format("{} accepted, {} at once", crowd.Accepted(), crowd.MostHeld()));
    // Each role holds 64 at most of those that have not said hello, whatever their addresses, all the while.
    EXPECT_GT(crowd.MostHeld(), 0);
    EXPECT_LE(crowd.MostHeld(), 2 * 64) << "silent connections held at once";
    room.ExpectPlayToGoOn();
}

/// A peer that speaks the protocol by hand, unscrambled: it greets the load balancer, and joins the first room listed
/// on the game server, from an address of its own.
class HostilePeer final : public transport::Listener {
public:
    HostilePeer(std::uint16_t port, const std::string& address) : host({.Address = address, .MaxPeers = 4}) {
        lobby = Greet(port, protocol::JoinLoadBalancerPacket{0, 0, "Mallet", "F-mallet"});
        const protocol::RoomData listed = Await<protocol::UpdateRoomsPacket>(lobby).Rooms.at(0);
        Send(lobby, protocol::ClientPacketType::JoinRoomPacket, listed);
        const protocol::RoomData room = Await<protocol::GameServerFoundPacket>(lobby).Room;
        game = Greet(static_cast<std::uint16_t>(port + 1), protocol::JoinGameServerPacket{0, 0, "Mallet", "F-mallet"});
        Send(game, protocol::ClientPacketType::JoinOrCreateRoomPacket, room);
        const auto found = Await<protocol::RoomFoundPacket>(game);
        Master = found.MasterClient.PlayerID;
        Range = found.PlayerViewIDPool;
        SceneID = found.SceneIDPacket.SceneID;
        // What comes from now on is let go unread.
        keeping = false;
        kept.clear();
    }

    void Send(const transport::PeerPtr& to, const auto&... packet) {
        to->Send(protocol::NetworkUtils::WriteData(packet...).Data(), transport::DeliveryMethod::ReliableOrdered);
        if (++sent % 200 == 0) Drain();
    }
    /// Lets what has come go, so that a flood costs this end nothing.
    void Drain() { host.PollEvents(*this); }

    /// Returns once the server has read all that was sent to it on that connection, and answered a question after it.
    void Settle(const transport::PeerPtr& to) {
        keeping = true;
        // The question is dropped while the flood's budget is spent, and the frames' too.
        for (int tries = 0; tries < 300; ++tries) {
            if (to == lobby) {
                Send(to, protocol::FriendListInfoRequestPacket{});
                if (Await<protocol::FriendListInfoResponsePacket>(to, std::chrono::milliseconds(200))) break;
            } else {
                Send(to, protocol::RequestSceneIDPacket{});
                if (Await<protocol::SceneIDPacket>(to, std::chrono::milliseconds(200))) break;
            }
        }
        keeping = false;
        kept.clear();
    }

    transport::PeerPtr Lobby() const { return lobby; }
    transport::PeerPtr Game() const { return game; }

    std::uint64_t ID = 0, Master = 0;
    protocol::ViewIDPoolHandler Range;
    std::uint32_t SceneID = 0;
    /// The views that the room showed it on its way in.
    std::vector<std::uint32_t> Views;

private:
    transport::PeerPtr Greet(std::uint16_t port, const auto& hello) {
        const transport::PeerPtr peer = host.Connect("127.0.0.1", port, "velmora");
        support::PollUntil([&] { return Drain(), peer->State() == transport::ConnectionState::Connected; });
        Send(peer, hello);
        ID = Await<protocol::PlayerJoinAcceptedPacket>(peer).PlayerID;
        return peer;
    }

    /// The first such packet that has come from there, or that comes now; what came before it is let go.
    template <class Packet>
    Packet Await(const transport::PeerPtr& from) {
        const std::optional<Packet> found = Await<Packet>(from, std::chrono::seconds(30));
        if (!found) throw std::runtime_error(std::string("no ") + protocol::ToString(Packet::PacketType));
        return *found;
    }

    template <class Packet>
    std::optional<Packet> Await(const transport::PeerPtr& from, std::chrono::milliseconds most) {
        std::optional<Packet> found;
        const auto look = [&] {
            for (; !found && !kept.empty(); kept.pop_front()) {
                protocol::NetDataReader frame(kept.front().second), body;
                protocol::ClientPacketType type;
                if (kept.front().first != from.get() ||
                    !protocol::NetworkUtils::ReadData(frame, protocol::NetworkUtils::HeadNumber, body, type))
                    continue;
                if constexpr (std::is_same_v<std::decay_t<decltype(Packet::PacketType)>, protocol::GamePacketType>) {
                    if (type != protocol::ClientPacketType::GameDataPacket ||
                        protocol::Deserialize<protocol::GamePacketType>(body) != Packet::PacketType)
                        continue;
                } else if (type != Packet::PacketType) {
                    continue;
                }
                found = protocol::Deserialize<Packet>(body);
            }
            return found.has_value();
        };
        const auto deadline = std::chrono::steady_clock::now() + most;
        while (Drain(), !look() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return found;
    }

    void OnPeerConnected(const transport::PeerPtr&) override {}
    void OnReceive(const transport::PeerPtr& peer, core::ByteView message) override {
        protocol::NetDataReader frame(message), body;
        protocol::ClientPacketType type;
        if (!protocol::NetworkUtils::ReadData(frame, protocol::NetworkUtils::HeadNumber, body, type)) return;
        if (type == protocol::ClientPacketType::GameDataPacket) {
            protocol::NetDataReader copy(body.Rest());
            if (protocol::Deserialize<protocol::GamePacketType>(copy) == protocol::GamePacketType::InstantiatePacket)
                for (const auto& view : protocol::Deserialize<protocol::InstantiatePacket>(copy).Containers)
                    Views.push_back(view.ViewID);
        }
        if (keeping) kept.emplace_back(peer.get(), core::Bytes(message.begin(), message.end()));
    }
    void OnPeerDisconnected(const transport::PeerPtr&, transport::DisconnectReason, core::ByteView) override {}

    transport::Host host;
    transport::PeerPtr lobby, game;
    std::deque<std::pair<const transport::Peer*, core::Bytes>> kept;
    bool keeping = true;
    std::uint64_t sent = 0;
};

/// One kind, sent over its budget: many times, too big, or with too long a list.
struct KindFlood {
    std::string Kind;
    std::function<void(HostilePeer&)> Send;
};

/// Every kind of game packet that the server takes, each custom-data key that the master handles, and the kinds that
/// cost the load balancer work, each sent well past its budget.
std::vector<KindFlood> EveryKindsFlood() {
    using namespace protocol;
    const auto times = [](int count, auto send) {
        return [count, send](HostilePeer& peer) {
            for (int i = 0; i < count; ++i) send(peer, i);
        };
    };
    const auto game = [](auto packet) { return [packet](HostilePeer& peer, int) { peer.Send(peer.Game(), packet); }; };
    const auto voice = [](HostilePeer& peer, int) {
        NetDataWriter wrapped;
        wrapped.Put(std::uint8_t{254});
        wrapped.PutBytesWithLength(core::Bytes(1024, 7));
        peer.Send(
            peer.Game(),
            CustomDataPacket{
                "VoiceChat", peer.ID, false, false, false, wrapped.CopyData(), RpcTarget::PlayerIDs, {peer.Master}});
    };
    const std::string settings(50'000, 'x');
    std::vector<KindFlood> floods{
        {"RPCPacket", times(30'000,
                            [](HostilePeer& peer, int) {
                                const std::uint32_t view = peer.Views.empty() ? 0 : peer.Views.front();
                                peer.Send(
                                    peer.Game(),
                                    RPCPacket{peer.Master, view, false, RpcTarget::Others, {}, core::Bytes(100, 0)});
                            })},
        {"RPCPacket", times(200,
                            [](HostilePeer& peer, int) {
                                peer.Send(peer.Game(),
                                          RPCPacket{peer.Master, peer.Views.empty() ? 0 : peer.Views.front(), false,
                                                    RpcTarget::PlayerIDs,
                                                    std::vector<std::uint64_t>(65'535, peer.Master)});
                            })},
        {"InstantiatePacket",
         times(5'000,
               [](HostilePeer& peer, int i) {
                   const std::uint32_t view = peer.Range.MinViewID + static_cast<std::uint32_t>(i);
                   peer.Send(peer.Game(), InstantiatePacket{peer.ID, peer.SceneID, {{"Crate", view, peer.ID}}});
               })},
        {"RegisterSyncViewPacket", times(20'000, game(RegisterSyncViewPacket{0, "Gate", 1, 1, true}))},
        {"DestroyPacket", times(20'000, game(DestroyPacket{1}))},
        {"DestroyAllPacket", times(20'000, game(DestroyAllPacket{true}))},
        {"RemoveRPCsPacket", times(20'000, game(RemoveRPCsPacket{}))},
        {"ClearPlayerPacket", times(20'000, game(ClearPlayerPacket{1}))},
        {"CustomDataPacket", times(20'000, voice)},
        {"CustomDataPacket", times(20'000,
                                   [](HostilePeer& peer, int) {
                                       peer.Send(peer.Game(),
                                                 CustomDataPacket{"LevelChange", peer.ID, false, true, false,
                                                                  core::Bytes(12, 1), RpcTarget::Others});
                                   })},
        {"ClearCustomDataPacket", times(20'000, game(ClearCustomDataPacket{"Nothing"}))},
        {"SceneIDPacket", times(20'000, game(SceneIDPacket{9}))},
        {"RequestSceneIDPacket", times(20'000, game(RequestSceneIDPacket{}))},
        {"ClearOldSceneBufferPacket", times(20'000, game(ClearOldSceneBufferPacket{9}))},
        {"CloseConnectionPacket", times(20'000, game(CloseConnectionPacket{}))},
        {"MasterClientSwitchRequestPacket",
         times(20'000,
               [](HostilePeer& peer, int) { peer.Send(peer.Game(), MasterClientSwitchRequestPacket{peer.ID}); })},
        {"RoomDataUpdatedPacket", times(2'000,
                                        [settings](HostilePeer& peer, int) {
                                            RoomData changed;
                                            changed.Name = "Mine";
                                            changed.Data = {{"Notes", settings}};
                                            peer.Send(peer.Game(), ClientPacketType::RoomDataUpdatedPacket, changed);
                                        })},
        {"FriendListInfoRequestPacket",
         times(400,
               [](HostilePeer& peer, int) {
                   peer.Send(peer.Lobby(), FriendListInfoRequestPacket{std::vector<std::string>(65'535, "F")});
               })},
        {"CreateRoomRequestPacket",
         times(2'000,
               [settings](HostilePeer& peer, int i) {
                   peer.Send(peer.Lobby(), CreateRoomRequestPacket{
                                               fmt::format("Fresh {}", i), {{"Notes", i % 2 ? settings : ""}}, 24});
               })},
        {"RequestRoomListPacket",
         times(20'000, [](HostilePeer& peer, int) { peer.Send(peer.Lobby(), RoomListRequestPacket{}); })},
    };
    return floods;
}

TEST_F(FloodsOfAHostilePeer, EveryKindPastItsBudgetLeavesPlayGoingOn) {
    HostileRoom room(*this);
    // Every game packet kind that a peer may send has a flood here, and so has every handled key.
    std::set<std::string> flooded;
    for (const KindFlood& flood : EveryKindsFlood()) flooded.insert(flood.Kind);
    for (int kind = 0; kind < 14; ++kind) {
        const auto type = static_cast<protocol::GamePacketType>(kind);
        EXPECT_TRUE(!protocol::BudgetOf(type)->IsTaken() || flooded.contains(protocol::ToString(type))) << kind;
    }

    int address = 0;
    for (const KindFlood& flood : EveryKindsFlood()) {
        SCOPED_TRACE(flood.Kind);
        {
            // From an address of its own each time, as from many machines.
            HostilePeer peer(server.Port(), fmt::format("127.0.2.{}", ++address));
            flood.Send(peer);
            peer.Settle(peer.Game());
            peer.Settle(peer.Lobby());
        }
        room.Ann.WaitFor("Virtual.PlayerListCount", 4);
        const double chat = room.ChatDelay(fmt::format("past flood {}", address));
        RecordProperty(fmt::format("chatSeconds{}", address), fmt::format("{} {:.2f}", flood.Kind, chat));
        EXPECT_LT(chat, 3) << "Bob's line was slow to reach Ann";
        room.ExpectPlayToGoOn(10, 64);
    }
}

TEST_F(FloodsOfAHostilePeer, ANameThatTurnsTextAroundReachesNoLogRaw) {
    HostileRoom room(*this);
    // A right-to-left override shows "Mal\u202Eexe.txt" as "Maltxt.exe", and every line after it backwards.
    Client& mallory = SignIn("Mal\u202Eexe.txt");
    mallory.Do("join");
    room.Ann.WaitFor("MainModeLoad.PlayersOnServer.size", 5);
    for (Client* client : {&room.Ann, &room.Bob}) EXPECT_THAT(client->Log("\u202E"), testing::IsEmpty());
    EXPECT_THAT(room.Game.Log("\u202E"), testing::IsEmpty());
    EXPECT_THAT(room.Game.Log("Mal\\u202eexe.txt"), testing::Not(testing::IsEmpty())) << "the game never named her";
    room.ExpectPlayToGoOn();
}

} // namespace
