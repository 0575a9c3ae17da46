#include "core/Enum.h"
#include "core/Files.h"
#include "core/Random.h"
#include "support/Floods.h"

#include <fmt/core.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <filesystem>
#include <thread>

using namespace support;

namespace {

namespace fs = std::filesystem;

/// `./check long` sets it.
bool IsLongRun() {
    return std::getenv("VELMORA_LONG_TESTS") != nullptr;
}

Json Sorted(Json list) {
    std::sort(list.Items().begin(), list.Items().end(),
              [](const Json& a, const Json& b) { return a.Dump() < b.Dump(); });
    return list;
}

// A bad network.

class FaultsOfTheLink : public Scenario {
protected:
    static constexpr int LossPercent = 25;

    FaultsOfTheLink() : Scenario({"--loss", std::to_string(LossPercent)}) { SetSpeed(2); }

    Client& Enter(const std::string& name, std::string_view how) {
        Client& client = SignIn(name);
        client.Do("link", {{"latency", Json::Array{150, 350}}, {"loss", LossPercent}});
        client.Do(how, {{"timeout", 120}});
        return client;
    }

    /// Waits until every client holds the same players, teams, scores and networked objects as the first.
    void ExpectAgreement() {
        const auto picture = [](Client& client) {
            Json::Array lists;
            for (const char* what : {"PlayerOnServer_Main.Summary", "VelmoraSyncView.ViewID"})
                lists.push_back(Sorted(client.Read(what, Every())));
            return Json(lists);
        };
        for (Client& client : clients) {
            client.WaitFor("PlayerOnServer_Main.PlayerAlive", Json::Array(clients.size(), true),
                           Every({{"timeout", 120}}));
            Json own = picture(client), first = picture(clients.front());
            for (int tries = 0; tries < 120 && own != first; ++tries) {
                client.Do("wait", {{"seconds", 1}});
                own = picture(client);
                first = picture(clients.front());
            }
            EXPECT_EQ(own, first);
        }
    }
};

TEST_F(FaultsOfTheLink, EveryoneAgreesAfterALateJoinAndAMapChange) {
    Client& ann = Enter("Ann", "host");
    Client& bob = Enter("Bob", "join");
    ExpectAgreement();
    bob.Do("hit", OtherCharacter({{"damage", 500}}));
    ann.WaitFor("PlayerOnServer_Main.Kills", 1, Of(bob, {{"timeout", 120}}));
    Enter("Cy", "join");
    ExpectAgreement();

    ann.Call("MapChanger.StartMapChange");
    for (const bool voting : {true, false})
        for (Client& client : clients) client.WaitFor("MapChanger.MapChangeInProgress", voting, {{"timeout", 120}});
    ExpectAgreement();
}

// Sudden death.

enum class Victim { Master, Server };
enum class Moment { InTheLobby, WhileLoading, MidRound, DuringTheVote };

class FaultsOfSuddenDeath : public Scenario, public testing::WithParamInterface<std::tuple<Victim, Moment>> {
protected:
    static void Reach(Moment moment, Client& master, Client& guest) {
        if (moment == Moment::InTheLobby) {
            guest.Click("HomePage/Browse");
            return guest.WaitForObject("Room0");
        }
        if (moment == Moment::WhileLoading) return void(guest.Do("join", {{"freeze", true}}));
        guest.Do("join");
        guest.WaitFor("PlayerOnServer_Main.PlayerAlive", Json::Array{true, true}, Every());
        if (moment == Moment::MidRound) return;
        master.Call("MapChanger.StartMapChange");
        guest.WaitFor("MapChanger.MapChangeInProgress", true);
    }

    static void ExpectPlaying(Client& client) {
        client.WaitFor("Virtual.isServer", true);
        client.WaitFor("PlayerOnServer_Main.PlayerAlive", Json::Array{true}, Every({{"timeout", 60}}));
        client.WaitFor("MapChanger.MapChangeInProgress", false, {{"timeout", 60}});
        client.WaitFor("Gamemode_Main.RoundInProgress", true);
    }
};

TEST_P(FaultsOfSuddenDeath, TheOtherPlayerPlaysOnOrCanJoinAgain) {
    const auto [victim, moment] = GetParam();
    SetSpeed(4);
    Client& ann = Host("Ann", "FFA");
    Client& bob = SignIn("Bob");
    Reach(moment, ann, bob);
    if (victim == Victim::Master) ann.Kill();
    if (victim == Victim::Server) server.Kill();
    bob.Do("speed", {{"factor", 4}});

    if (victim == Victim::Master && moment != Moment::InTheLobby) return ExpectPlaying(bob);
    if (moment != Moment::InTheLobby) bob.Click("ConnectionLost/Ok");
    if (victim == Victim::Server) {
        bob.WaitFor("Virtual.NetworkReady", false);
        server.Restart();
    }
    bob.Do("host", {{"room", "Again"}});
    ExpectPlaying(bob);
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultsOfSuddenDeath,
                         testing::Combine(testing::Values(Victim::Master, Victim::Server),
                                          testing::Values(Moment::InTheLobby, Moment::WhileLoading, Moment::MidRound,
                                                          Moment::DuringTheVote)),
                         [](const auto& info) {
                             return std::string(core::EnumName(std::get<0>(info.param))) +
                                    std::string(core::EnumName(std::get<1>(info.param)));
                         });

// Saving.

class FaultsWhileSaving : public Scenario {
protected:
    void StoreCoins(int coins) {
        Client& client = SignIn("Ann", home);
        client.SetCoins(coins);
        client.Call("SaveController.SaveAll");
        client.WaitFor("LocalGameProcess.SavedDataSaveInProgress", false);
        client.Quit();
    }

    void ExpectAFailedSaveToKeep(Client& client, int coins) {
        client.SetCoins(coins + 1);
        client.Call("SaveController.SaveAll");
        client.Do("wait", {{"log", "game save ERROR"}});
        client.Kill();
        EXPECT_EQ(SignIn("Ann", home).Coins(), coins);
    }

    const std::shared_ptr<TempFolder> home = std::make_shared<TempFolder>();
    const std::string folder = *home / "velmora/default";
};

TEST_F(FaultsWhileSaving, AKilledClientLeavesTheOldOrTheNewProfile) {
    int stored = 1;
    StoreCoins(stored);
    for (int kills = IsLongRun() ? 200 : 10; kills > 0; --kills) {
        Client& client = SignIn("Ann", home);
        ASSERT_THAT(client.Coins(), testing::AnyOf(stored, stored + 1));
        stored = client.Coins();
        // At this speed the client does little else than write its profile.
        client.Do("speed", {{"factor", 200}});
        client.Call("SaveController.SaveAll", {{"every", 0}});
        client.SetCoins(stored + 1);
        std::this_thread::sleep_for(std::chrono::microseconds(core::Random::Int(0, 8000)));
        client.Kill();
        clients.clear();
    }
    EXPECT_GT(stored, 1) << "no save got through, so nothing was tested";
    EXPECT_FALSE(fs::exists(folder + "/Saves.damaged"));
}

TEST_F(FaultsWhileSaving, AFullDiskKeepsTheOldProfile) {
    StoreCoins(5);
    Client& client = SignIn("Ann", home);
    client.WaitFor("LocalGameProcess.SavedDataSaveInProgress", false);
    fs::create_symlink("/dev/full", folder + "/Saves.new");
    ExpectAFailedSaveToKeep(client, 5);
}

TEST_F(FaultsWhileSaving, AReadOnlyFolderKeepsTheOldProfile) {
    StoreCoins(5);
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    if (geteuid() == 0) options.Launcher = {"setpriv", "--bounding-set=-dac_override"};
    ExpectAFailedSaveToKeep(SignIn("Ann", home), 5);
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
}

// A hostile peer.

class FaultsOfAHostilePeer : public Scenario, public testing::WithParamInterface<std::string> {
protected:
    /// Whatever she made, each client stays in the room with one mode and one clock, and the master's round ends by
    /// the mode's rule.
    void ExpectTheRoundToGoOn() {
        for (Client& client : clients) {
            if (!client.IsRunning()) continue;
            ASSERT_TRUE(client.Read("Virtual.onServer").AsBool()) << "a player was sent out of the room";
            // A map vote that her calls brought on moves everyone to the next map first.
            client.WaitFor("MapChanger.MapChangeInProgress", false, {{"timeout", 60}});
            client.WaitFor("MainModeLoad.GamemodeReady", true, {{"timeout", 60}});
            EXPECT_EQ(client.Count("TimeUpdater"), 1);
            EXPECT_EQ(client.Count("Gamemode_Main"), 1);
        }
        Client& ann = clients.front();
        if (!ann.Read("Gamemode_Main.RoundTimeEnabled").AsBool()) {
            // The round runs until someone wins it, and the clock starts over meanwhile.
            ann.WaitFor("Gamemode_Main.RoundInProgress", true);
            ann.Do("wait", {{"what", "TimeUpdater.LastTimeInSeconds"}, {"above", 0}});
            return;
        }
        // A copy of the clock would hold the round up, or one of hers end it at once; the room's runs out.
        ann.Call("TimeUpdater.AddTime", {{"with", -1000000}});
        // A round that started meanwhile runs its own length.
        ann.Do("wait", {{"what", "Gamemode_Main.RoundInProgress"}, {"is", false}, {"timeout", 90}});
    }
};

TEST_P(FaultsOfAHostilePeer, NobodyCrashesHangsOrOpensAFile) {
    const TempFolder outside;
    outside.Write("bait.json", "{}");
    const int watcher = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    inotify_add_watch(watcher, outside.Path().c_str(), IN_OPEN);

    SetSpeed(4);
    Host("Ann", GetParam());
    Join("Bob");
    Client& eve = Join("Eve");
    eve.WaitFor("Gamemode_Main.RoundInProgress", true);
    eve.WaitFor("MainModeLoad.PlayersOnServer.size", 3);
    eve.Do("wait", {{"what", "PlayerHealth"}});

    const std::uint64_t seed = IsLongRun() ? core::Random::Index(1000000) : 1;
    SCOPED_TRACE(seed);
    const Json calls =
        eve.Do("attack", {{"seed", seed}, {"bait", outside / "bait.json"}, {"rounds", IsLongRun() ? 24 : 6}});
    RecordProperty("calls", static_cast<int>(calls.AsInt()));
    EXPECT_GT(calls.AsInt(), 300);
    // Her leaving reaches the others after everything that she sent.
    eve.Quit();
    for (Client& client : clients)
        if (client.IsRunning()) client.Do("wait", {{"what", "Virtual.PlayerListCount"}, {"below", 3}});
    ExpectTheRoundToGoOn();

    char event[4096];
    EXPECT_EQ(read(watcher, event, sizeof event), -1) << "a file outside the content was opened";
    close(watcher);
}

using FaultsOfAHostilePeersCalls = Scenario;

TEST_F(FaultsOfAHostilePeersCalls, AnAnnouncementOfTheModeBeforeTheModeSendsNobodyOut) {
    SetSpeed(4);
    Client& ann = Host("Ann", "FFA");
    Client& bob = Join("Bob");
    Client& eve = Join("Eve");
    for (Client* client : {&bob, &eve}) client->WaitFor("MainModeLoad.GamemodeReady", true);
    // The master is slow to set up the next map, and Eve announces its mode before there is one.
    ann.Do("speed", {{"factor", 0.02}});
    ann.Call("MapChanger.DoChangeMap");
    for (Client* client : {&bob, &eve}) client->WaitFor("MainModeLoad.GamemodeReady", false);
    eve.Do("attack", {{"seed", 1}, {"only", "InvokeGamemodeReady"}});
    bob.Do("wait", {{"seconds", 20}});
    EXPECT_TRUE(bob.Read("Virtual.onServer").AsBool()) << "Bob was sent out of the room";
    EXPECT_TRUE(bob.Log("connected to old map").empty());
    EXPECT_THAT(bob.Log("InvokeGamemodeReady is not for player"), testing::Not(testing::IsEmpty()))
        << "Eve's call never came";
    // Once the master has made the mode, the match goes on, and each client holds one record of each player.
    ann.Do("speed", {{"factor", 4}});
    for (Client* client : {&ann, &bob, &eve}) {
        client->WaitFor("MainModeLoad.GamemodeReady", true);
        client->Do("wait", OwnCharacter({{"what", "PlayerHealth"}}));
        client->WaitFor("PlayerOnServer_Main.PlayerAlive", Json::Array(3, true), Every());
        EXPECT_EQ(client->Read("MainModeLoad.PlayersOnServer.size").AsInt(), 3);
    }
}

TEST_F(FaultsOfAHostilePeersCalls, AVoteScreenThatNoMasterCountsClosesAndTheGameGoesOn) {
    SetSpeed(4);
    Client& ann = Host("Ann", "FFA");
    Client& bob = Join("Bob");
    Client& eve = Join("Eve");
    bob.WaitFor("PlayerOnServer_Main.PlayerAlive", Json::Array(3, true), Every());
    // Only Eve's own screen opens; nobody's that she has no say over.
    eve.Do("attack", {{"seed", 1}, {"only", "SyncMapChangeStart"}});
    eve.WaitFor("MapChanger.MapChangeInProgress", true);
    bob.Do("wait", {{"log", "SyncMapChangeStart is not for player"}});
    EXPECT_FALSE(bob.Read("MapChanger.MapChangeInProgress").AsBool());
    EXPECT_FALSE(ann.Read("MapChanger.MapChangeInProgress").AsBool());
    // Hers closes on its own, and the round goes on.
    eve.WaitFor("MapChanger.MapChangeInProgress", false, {{"timeout", 30}});
    eve.WaitFor("PlayerOnServer_Main.PlayerAlive", Json::Array(3, true), Every());
    EXPECT_TRUE(ann.Read("Gamemode_Main.RoundInProgress").AsBool());
}

using FaultsOfAFloodingPeer = Scenario;

TEST_F(FaultsOfAFloodingPeer, TheServerKeepsWithinItsBoundsAndALateJoinerGetsInAtOnce) {
    SetSpeed(4);
    Client& ann = Host("Ann", "FFA");
    Client& eve = Join("Eve");
    const double before = ResidentMegabytes(server.ProcessID());
    const int count = IsLongRun() ? 100'000 : 20'000;
    eve.Do("flood", {{"count", count}, {"size", 4096}});
    // Her chat line comes after everything that she sent.
    eve.Say("done");
    ann.WaitForChatLine("done");
    const double flooded = ResidentMegabytes(server.ProcessID());
    eve.Quit();
    ann.Do("wait", {{"what", "Virtual.PlayerListCount"}, {"below", 2}});
    const double left = ResidentMegabytes(server.ProcessID());

    Client& cy = SignIn("Cy");
    const auto asked = std::chrono::steady_clock::now();
    cy.Do("join");
    const double mapSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    // The calls that the room kept come after the map, so she is in once she knows everyone.
    cy.WaitFor("MainModeLoad.PlayersOnServer.size", 2);
    const double joinSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    RecordProperty("lateMapSeconds", fmt::format("{:.2f}", mapSeconds));
    RecordProperty("megabytes", fmt::format("{:.1f} {:.1f} {:.1f}", before, flooded, left));
    RecordProperty("lateJoinSeconds", fmt::format("{:.2f}", joinSeconds));
    // She sent 80 MB or more; the room keeps at most a few of them.
    EXPECT_LT(flooded - before, 24) << before << " MB before the flood, " << flooded << " after";
    EXPECT_LT(left - before, 24);
    // What the room kept of her flood must not hold a joiner up: a join on an idle server takes a second or two.
    EXPECT_LT(joinSeconds, 10) << "the late joiner waited behind what the room kept";
}

TEST_F(FaultsOfAFloodingPeer, AFullRoomPlayingHalfAnHourKeepsTheServerWithinAFewMegabytes) {
    if (!IsLongRun()) GTEST_SKIP() << "24 players for half an hour of play";
    constexpr int Speed = 6;
    SetSpeed(Speed);
    Host("Player 0", "FFA", {{"seats", 24}});
    for (int i = 1; i < 24; ++i) Join(fmt::format("Player {}", i));
    for (Client& client : clients) client.Do("romp");
    const double start = ResidentMegabytes(server.ProcessID());
    // The clients' clocks run fast, and the wait is on them.
    constexpr int Pause = 25;
    for (int played = 0; played < 30 * 60; played += Pause) clients.back().Do("wait", {{"seconds", Pause}});
    const double end = ResidentMegabytes(server.ProcessID());
    RecordProperty("megabytes", fmt::format("{:.1f} {:.1f}", start, end));
    EXPECT_LT(end - start, 8) << start << " MB at the start, " << end << " after half an hour";
}

/// What a player reads of the room: everyone in it, with team, kills, deaths, score and whether alive; the hats worn;
/// the networked objects.
Json PictureOfTheRoom(Client& client) {
    const Json summaries = client.Read("PlayerOnServer_Main.Summary", Every());
    const Json alive = client.Read("PlayerOnServer_Main.PlayerAlive", Every());
    Json::Array players;
    for (std::size_t i = 0; i < summaries.Items().size() && i < alive.Items().size(); ++i)
        players.emplace_back(summaries.Items()[i].AsString() + (alive.Items()[i].AsBool() ? ", alive" : ", dead"));
    return Json::Array{Sorted(players), Sorted(client.Read("SyncItems.Hat", Every())),
                       Sorted(client.Read("VelmoraSyncView.ViewID", Every()))};
}

/// A full room on a server that tells who comes and goes, and whom it sheds.
class FaultsOfAFullRoom : public Scenario {
protected:
    FaultsOfAFullRoom() : Scenario({"--verbose"}) {}

    /// Lines of a refusal: the server's bounds, its budgets and its deadlines, and the master's budgets. A call that
    /// crosses its object's destruction is dropped in honest play too, and tells of a race, not of a bound.
    std::vector<std::string> Refusals() {
        std::vector<std::string> lines;
        constexpr std::array Told{"sends more than", "[Server] Dropped", "[Server] Dropping", "have not said hello"};
        for (const std::string& line : server.ErrorLines())
            if (std::ranges::any_of(Told, [&](const char* told) { return line.find(told) != std::string::npos; }))
                lines.push_back(line);
        for (Client& client : clients)
            for (const Json& line : client.Do("log", {{"has", "than a player may send"}}).Items())
                lines.push_back(line.AsString());
        return lines;
    }

    /// Seconds until a new guest of that name is in the room and knows everyone in it.
    double LateJoin(Client& guest, int players) {
        const auto asked = std::chrono::steady_clock::now();
        // As long as a player would wait on a busy machine, so that a slow join gives a figure and not an exception.
        guest.Do("join", {{"timeout", 120}});
        guest.WaitFor("MainModeLoad.PlayersOnServer.size", players, {{"timeout", 120}});
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - asked).count();
    }
};

TEST_F(FaultsOfAFullRoom, PlayingAnHourRefusesNobodyAndALateJoinerMissesNothing) {
    if (!IsLongRun()) GTEST_SKIP() << "24 players for an hour of play";
    // The clients' clocks run fast, and so do the calls that their play makes: the server keeps an hour's worth, and
    // takes them up to four times as fast as honest players send them, within what its budgets allow.
    constexpr int Speed = 4;
    SetSpeed(Speed);
    Host("Player 0", "FFA", {{"seats", 26}});
    for (int i = 1; i < 24; ++i) Join(fmt::format("Player {}", i));
    for (Client& client : clients) client.Do("romp");
    const double start = ResidentMegabytes(server.ProcessID());
    const auto began = std::chrono::steady_clock::now();
    // Firing and reloading keep calls for later players as fast as the room's bounds allow.
    constexpr int Pause = 30;
    for (int played = 0; played < 60 * 60; played += Pause) clients.back().Do("wait", {{"seconds", Pause}});
    const double end = ResidentMegabytes(server.ProcessID());
    RecordProperty("megabytes", fmt::format("{:.1f} {:.1f}", start, end));
    RecordProperty(
        "realMinutes",
        fmt::format("{:.1f}", std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count() / 60));
    const std::vector<std::string> played = Refusals();
    RecordProperty("refusalsInPlay", static_cast<int>(played.size()));
    EXPECT_THAT(played, testing::IsEmpty());
    // The room keeps at most 4 MB and 20,000 entries of calls, each indexed: about 10 MB once its bounds are full.
    EXPECT_LT(end - start, 16) << start << " MB at the start, " << end << " after an hour";

    Client& dee = SignIn("Dee");
    dee.Do("wear", {{"hat", "Hat_Crown"}});
    const double deeSeconds = LateJoin(dee, 25);
    RecordProperty("lateJoinSeconds", fmt::format("{:.2f}", deeSeconds));
    const Json deeID = dee.Do("wait", Own({{"what", "PlayerOnServer_Main.PlayerID"}, {"above", 0}}));
    Client& cy = SignIn("Cy");
    RecordProperty("laterJoinSeconds", fmt::format("{:.2f}", LateJoin(cy, 26)));
    // What Dee set after the room had filled its bounds with the others' play reaches a later player.
    cy.Do("wait", Where({{"VelmoraSyncView.PlayerID", deeID}, {"SyncItems", true}},
                        {{"what", "SyncItems.Hat"}, {"is", "Hat_Crown"}, {"timeout", 60}}));
    // Play goes on, so the two are read until they agree at one moment, as they do once each call has crossed.
    Client& there = *std::next(clients.begin());
    Json late = PictureOfTheRoom(cy), along = PictureOfTheRoom(there);
    for (int tries = 0; tries < 60 && late != along; ++tries) {
        cy.Do("wait", {{"seconds", 1}});
        late = PictureOfTheRoom(cy);
        along = PictureOfTheRoom(there);
    }
    EXPECT_EQ(late, along) << "what the late joiner reads of the room, against one who was there all along";

    const std::vector<std::string> refusals = Refusals();
    RecordProperty("refusals", static_cast<int>(refusals.size()));
    EXPECT_THAT(refusals, testing::IsEmpty());
    EXPECT_LT(deeSeconds, 10) << "the late joiner waited behind what the room kept";
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultsOfAHostilePeer,
                         testing::Values("Murder", "Mafia", "ZombieMode", "FFA", "Bhop", "Surf", "Golf", "Minigames",
                                         "Sandbox"),
                         [](const auto& info) { return info.param; });

} // namespace
