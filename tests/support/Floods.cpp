#include "support/Floods.h"

#include "core/Files.h"
#include "support/Selections.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <filesystem>

namespace support {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// What the game logs once a guest is signed in, and when it goes into a room.
constexpr const char* SignedIn = "LocalGameProcess game loaded!";
constexpr const char* Entering = "[GameServerClient] Start Connecting.";

/// Clicks the widget where the twin shows it, alone, until the game logs `done`.
void ClickUntil(GameWindow& game, std::string_view path, std::string_view done) {
    const glm::ivec2 point = game.Spot(path);
    for (int tries = 0; tries < 5 && !game.WaitForLog(done, 1, 3); ++tries) game.ClickAt(point);
}

} // namespace

double ResidentMegabytes(int process) {
    const std::string status = core::Files::Read(fmt::format("/proc/{}/status", process)).value();
    return std::stod(status.substr(status.find("VmRSS:") + 6)) / 1024;
}

HostileRoom::HostileRoom(Scenario& scenario, const std::string& mode)
    : window(EnterTheGame(scenario, mode, "Vera")), Room(scenario), Ann(scenario.clients.front()),
      Bob(scenario.Join("Bob")), Game(*window), Eve(scenario.Join("Eve")) {
    for (Client* client : {&Ann, &Bob, &Eve})
        client->WaitFor("PlayerOnServer_Main.PlayerAlive", Json::Array(players, true), Every({{"timeout", 120}}));
    start = Footprints();
}

std::unique_ptr<GameWindow> HostileRoom::EnterTheGame(Scenario& scenario, const std::string& mode,
                                                      const std::string& name) {
    scenario.Host("Ann", mode);
    // A guest who has played before goes straight to the main menu, and so does a twin with a copy of her folder.
    const auto home = std::make_shared<TempFolder>(), twinHome = std::make_shared<TempFolder>();
    Client& first = scenario.SignIn(name, home);
    first.Call("SaveController.SaveAll");
    first.WaitFor("LocalGameProcess.SavedDataSaveInProgress", false);
    first.Quit();
    std::filesystem::copy(home->Path(), twinHome->Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    const ClientOptions usual = scenario.options;
    scenario.options.Arguments.insert(scenario.options.Arguments.end(), {"--size", GameWindow::Size()});
    Client& twin = scenario.Launch(twinHome);
    ClientOptions own = scenario.options;
    scenario.options = usual;
    own.Home = home;
    own.Arguments.insert(own.Arguments.end(), {"--content", scenario.content.Path()});
    auto game = std::make_unique<GameWindow>(own, twin);

    const glm::ivec2 guest = game->Spot("Guest");
    twin.Click("Guest");
    const glm::ivec2 agree = game->Spot("GuestWarning/Ok");
    twin.Click("GuestWarning/Ok");
    twin.WaitForObject("HomePage");
    // The login screen takes no clicks while it checks the connection, which shows in no log.
    for (int tries = 0; tries < 10 && !game->WaitForLog(SignedIn, 1, 2); ++tries) {
        game->ClickAt(guest);
        game->ClickAt(agree);
    }
    game->Click("HomePage/Browse");
    if (!game->WaitForLog("Encrypted connection ready")) ADD_FAILURE() << "the game has no connection to the server";
    ClickUntil(*game, "Room0/Join", Entering);
    twin.Quit();
    return game;
}

double HostileRoom::ChatDelay(std::string_view words, double timeout) {
    const Clock::time_point said = Clock::now();
    Bob.Say(words);
    Ann.Do("wait", {{"what", "Text.Text"},
                    {"on", "Lines/Words"},
                    {"all", true},
                    {"inactive", true},
                    {"has", words},
                    {"timeout", timeout}});
    return SecondsSince(said);
}

double HostileRoom::LateJoin(const std::string& name) {
    const Json present = Ann.Read("Virtual.PlayerListCount");
    Client& late = Room.SignIn(name);
    const Clock::time_point asked = Clock::now();
    late.Do("join");
    late.WaitFor("MainModeLoad.PlayersOnServer.size", present.AsInt() + 1, {{"timeout", 60}});
    return SecondsSince(asked);
}

void HostileRoom::ExpectPlayToGoOn(double joinSeconds, double megabytes) {
    const double chatSeconds = ChatDelay("still here", 60);
    testing::Test::RecordProperty("chatSecondsAfter", fmt::format("{:.2f}", chatSeconds));
    EXPECT_LT(chatSeconds, 10) << "Bob's line was slow to reach Ann";

    // Bob hurts Vera, whose game tells Ann.
    const Json taken = Json::Array{Ann.Do("wait", Own({{"what", "PlayerOnServer_Main.PlayerID"}, {"above", 0}})),
                                   Bob.Do("wait", Own({{"what", "PlayerOnServer_Main.PlayerID"}, {"above", 0}})),
                                   Eve.IsRunning() ? Eve.Read("PlayerOnServer_Main.PlayerID", Own()) : Json(0)};
    Json vera;
    for (const Json& id : Ann.Read("VelmoraSyncView.PlayerID", Where({{"PlayerHealth", true}}, Every())).Items())
        if (std::ranges::find(taken.Items(), id) == taken.Items().end()) vera = id;
    ASSERT_FALSE(vera.IsNull()) << "Ann sees no character of Vera's";
    const With hers{{"VelmoraSyncView.PlayerID", vera}, {"PlayerHealth", true}};
    const double health = Ann.Read("PlayerHealth.Health", Where(hers)).AsDouble();
    Bob.Do("hit", Where(hers, {{"damage", 30}}));
    Ann.Do("wait", Where(hers, {{"what", "PlayerHealth.Health"}, {"below", health - 5}, {"timeout", 30}}));

    const double joined = LateJoin("Cy");
    testing::Test::RecordProperty("joinSecondsAfter", fmt::format("{:.2f}", joined));
    EXPECT_LT(joined, joinSeconds) << "a late player waited long to get in";

    const std::vector<std::pair<int, double>> now = Footprints();
    for (std::size_t i = 0; i < start.size(); ++i)
        EXPECT_LT(now[i].second - start[i].second, megabytes)
            << (i == 0 ? "the server" : "a player") << " took " << start[i].second << " MB once all were in, and "
            << now[i].second << " MB after the attack";
    testing::Test::RecordProperty("megabytes", fmt::format("{:.1f} {:.1f}", start.front().second, now.front().second));
    EXPECT_THAT(Game.Log("Exception in"), testing::IsEmpty());
}

std::vector<std::pair<int, double>> HostileRoom::Footprints() const {
    std::vector<std::pair<int, double>> footprints;
    for (const int process : {Room.server.ProcessID(), Ann.ProcessID(), Bob.ProcessID(), Game.ProcessID()})
        footprints.emplace_back(process, ResidentMegabytes(process));
    return footprints;
}

} // namespace support
