#include "support/Floods.h"

#include "support/Selections.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

namespace support {
namespace {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

} // namespace

HostileRoom::HostileRoom(Scenario& scenario, const std::string& mode)
    : window(EnterTheGame(scenario, mode, "Vera")), Room(scenario), Ann(scenario.clients.front()),
      Bob(scenario.Join("Bob")), Game(window->Game), Eve(scenario.Join("Eve")) {
    for (Client* client : {&Ann, &Bob, &Eve})
        client->WaitFor("PlayerOnServer_Main.PlayerAlive", Json::Array(players, true), Every({{"timeout", 120}}));
    start = Footprints();
}

std::unique_ptr<GameAtMenu> HostileRoom::EnterTheGame(Scenario& scenario, const std::string& mode,
                                                      const std::string& name) {
    scenario.Host("Ann", mode);
    auto game = std::make_unique<GameAtMenu>(scenario.LaunchOptions(), name);
    game->JoinFirstRoom();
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
    const double seconds = SecondsSince(asked);
    // So that the room has a seat for the next one.
    late.Quit();
    Ann.WaitFor("Virtual.PlayerListCount", present);
    return seconds;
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
    // A hit that kills her shows as her next life's health.
    Ann.Do("wait", Where(hers, {{"what", "PlayerHealth.Health"}, {"not", health}, {"timeout", 30}}));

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
