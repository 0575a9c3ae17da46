#include "support/Floods.h"
#include "transport/Host.h"

#include <fmt/core.h>
#include <fmt/ranges.h>
#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <mutex>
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

/// About how long a frame of the client takes now, on the wall: the longest of a few answers, each of which waits for
/// a frame.
double FrameSeconds(Client& client) {
    double longest = 0;
    for (int i = 0; i < 5; ++i) {
        const auto asked = std::chrono::steady_clock::now();
        client.Do("wait", {{"seconds", 0}});
        longest = std::max(longest, std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count());
    }
    return longest;
}

TEST_F(FloodsOfAHostilePeer, ObjectsWithoutTheirDataHoldUpNoPacketBehindThem) {
    HostileRoom room(*this);
    // 3,000 creations in about six seconds, ten a frame; Bob speaks as the last one goes.
    EXPECT_EQ(room.Eve.Do("flood", {{"kind", "broken objects"}, {"count", 3000}, {"perFrame", 10}}).AsInt(), 3000);
    const double delay = room.ChatDelay("past the flood");
    RecordProperty("chatDelaySeconds", fmt::format("{:.2f}", delay));
    EXPECT_LT(delay, 3) << "Bob's line waited behind Eve's objects";
    // A line a second tells of them, not one an object: never closer, and a second apart while they come, or a
    // little more. A line is due in the first frame after its second, so on a machine so busy that a frame takes a
    // second, two lines are two seconds apart.
    for (Client* client : {&room.Ann, &room.Bob}) {
        const std::vector<double> times = LineTimes(*client, "are left");
        ASSERT_GE(times.size(), 2) << "a flood of some seconds told in one line";
        std::vector<double> gaps;
        for (std::size_t i = 1; i < times.size(); ++i) gaps.push_back(times[i] - times[i - 1]);
        std::ranges::sort(gaps);
        const std::string shown = fmt::format("{:.3f}", fmt::join(gaps, " "));
        RecordProperty("secondsBetweenLines", shown);
        // The log's clock counts milliseconds.
        const double frame = FrameSeconds(*client);
        EXPECT_GE(gaps.front(), 0.998) << shown;
        EXPECT_LE(gaps.front(), 1.5 + 2 * frame) << shown << ", with frames of up to " << frame << " s";
    }
    room.ExpectPlayToGoOn();
}

TEST_F(FloodsOfAHostilePeer, BigObjectsCountTowardTheBoundsOfWhatTheRoomKeeps) {
    HostileRoom room(*this);
    const double before = ResidentMegabytes(server.ProcessID());
    room.Eve.Do("flood", {{"kind", "objects"}, {"count", 150}, {"size", 1 << 20}, {"perFrame", 1}});
    // Her line comes after everything that she sent.
    room.Eve.Say("all made");
    room.Ann.Do("wait", {{"what", "Text.Text"},
                         {"on", "Lines/Words"},
                         {"all", true},
                         {"inactive", true},
                         {"has", "all made"},
                         {"timeout", 120}});
    const double flooded = ResidentMegabytes(server.ProcessID());
    room.LateJoin("Dee");
    const double joined = ResidentMegabytes(server.ProcessID());
    RecordProperty("serverMegabytes", fmt::format("{:.1f} {:.1f} {:.1f}", before, flooded, joined));
    // She sent 150 MB; the room keeps a few at most, and sends a joiner no more.
    EXPECT_LT(flooded - before, 32) << before << " MB before the flood, " << flooded << " after";
    EXPECT_LT(joined - before, 32) << before << " MB before the flood, " << joined << " after a late join";
    room.ExpectPlayToGoOn();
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
