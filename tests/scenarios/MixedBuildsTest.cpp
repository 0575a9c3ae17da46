#include "support/GameWindow.h"
#include "support/Scenario.h"

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <map>

using namespace support;

namespace {

/// The modes in the order of the creation page's tiles, after "any".
const std::vector<std::string> Modes{"Murder", "Mafia", "ZombieMode", "FFA",    "Bhop",
                                     "Surf",   "Golf",  "Minigames",  "Sandbox"};

/// The number of `MapChangeType::OnEndRound`, as the driver reads it.
constexpr int MapChangeOnEndRound = 0;

/// Who wins a round of these modes when its clock runs out.
const std::map<std::string, std::string> TimeOutVerdicts{
    {"Murder", "The bystanders win"}, {"Mafia", "The innocents win"}, {"ZombieMode", "The survivors win"}};

/// How far, in the sum of its channels' bytes, a pixel may lie from a widget's colour and still show it.
constexpr int Tolerance = 40;

/// Rooms where the game itself, `velmora`, plays beside scripted clients, which link components of their own.
class MixedBuilds : public Scenario {
protected:
    /// The game at the main menu, as a guest of that name who has played before.
    GameWindow& Play(const std::string& name) {
        GameAtMenu& game = games.emplace_back(LaunchOptions(), name);
        twin = &game.Twin;
        return game.Game;
    }

    /// Makes a room of that mode on its first map through the creation page.
    void Create(GameWindow& game, const std::string& mode) {
        const auto tile = std::ranges::find(Modes, mode) - Modes.begin() + 1;
        game.OpenRooms("HomePage/Create");
        Choose(game, "Modes/Cell" + std::to_string(tile));
        Choose(game, "Maps/Cell1");
        game.Enter("Go");
        // It logs the catalogue position of the mode that it asks the server for.
        EXPECT_THAT(game.Log("Gamemode "), testing::Contains(testing::EndsWith("Gamemode " + std::to_string(tile - 1))))
            << "the game asked for a room in another mode than " << mode;
    }

    /// Clicks a cell of a selection grid until the game shows it chosen.
    void Choose(GameWindow& game, const std::string& cell) {
        const With on{{"on", cell}};
        const glm::ivec3 chosen = Rgb(twin->Read("UI_SelectImageColor.SelectedColor", on));
        const glm::ivec3 normal = Rgb(twin->Read("UI_SelectImageColor.NormalColor", on));
        // Around its name, which the picture does not cover.
        const glm::ivec2 name = game.Spot(cell + "/Name");
        const auto shown = [&] { return ShowsChosen(game.Capture().Around(name), chosen, normal); };
        if (!game.ClickUntil(cell, shown))
            ADD_FAILURE() << "the game does not show " << cell << " chosen; the screen is in " << game.Picture();
    }

    /// A chosen cell takes its chosen colour, where the others keep their normal one.
    static bool ShowsChosen(const std::vector<std::uint8_t>& rgb, glm::ivec3 chosen, glm::ivec3 normal) {
        std::size_t nearChosen = 0, nearNormal = 0;
        for (std::size_t at = 0; at + 2 < rgb.size(); at += 3) {
            const glm::ivec3 pixel(rgb[at], rgb[at + 1], rgb[at + 2]);
            const auto distance = [&](glm::ivec3 colour) {
                const glm::ivec3 apart = glm::abs(pixel - colour);
                return apart.x + apart.y + apart.z;
            };
            if (distance(chosen) < Tolerance) ++nearChosen;
            if (distance(normal) < Tolerance) ++nearNormal;
        }
        return nearChosen > nearNormal && nearChosen * 8 > rgb.size() / 3;
    }

    /// "#RRGGBBAA", as content gives a colour.
    static glm::ivec3 Rgb(const Json& colour) {
        const std::string& text = colour.AsString();
        if (text.size() < 7 || text[0] != '#') throw std::runtime_error("no colour: " + text);
        glm::ivec3 rgb;
        for (int channel = 0; channel < 3; ++channel)
            rgb[channel] = std::stoi(text.substr(1 + 2 * std::size_t(channel), 2), nullptr, 16);
        return rgb;
    }

    /// Every player's character is alive on every scripted client, the game's among them.
    void ExpectEveryoneIn(std::size_t players) {
        for (Client& client : clients) {
            if (!client.IsRunning()) continue;
            try {
                client.WaitFor("PlayerOnServer_Main.PlayerAlive", Json::Array(players, true),
                               Every({{"timeout", 120}}));
            } catch (const std::runtime_error&) {
                ADD_FAILURE() << "a client holds " << client.Read("PlayerOnServer_Main.Summary", Every()).Dump()
                              << " in " << client.Do("scene").Dump() << "; the game shows "
                              << games.back().Game.Picture();
                throw;
            }
        }
    }

    /// The players ask for another map, the round ends by its mode's rule, and all of them play on the next map.
    void ExpectTheVoteToMoveEveryoneOn(const std::string& mode, Client& voter, Client& other, std::size_t players) {
        const auto heard = [](std::string_view words) {
            return With{{"what", "Text.Text"}, {"on", "Lines/Words"}, {"all", true},
                        {"inactive", true},    {"has", words},        {"timeout", 10}};
        };
        voter.Say("/rtv");
        other.Do("wait", heard("wants a new map"));
        other.Say("/rtv");
        // A mode with a clock ends its round when the clock runs out, and then changes the map; the others change it
        // at once, and say nothing of the round.
        if (voter.Read("Gamemode_Main.MapChangeType") == MapChangeOnEndRound) {
            voter.Do("wait", heard("The map changes after this round"));
            if (voter.Read("Gamemode_Main.NeedRoundPrepare") == true)
                voter.WaitFor("Gamemode_Main.RoundPrepareEnded", true, {{"timeout", 60}});
            voter.Call("TimeUpdater.AddTime", {{"with", -1000}});
            const With verdict{{"what", "Text.Text"}, {"on", "WinText"}, {"inactive", true}, {"timeout", 60}};
            const auto known = TimeOutVerdicts.find(mode);
            for (Client* client : {&voter, &other})
                client->Do("wait",
                           Joined(verdict, {known == TimeOutVerdicts.end() ? With::value_type{"not", ""}
                                                                           : With::value_type{"is", known->second}}));
        }
        for (Client* client : {&voter, &other})
            client->WaitFor("MapChanger.MapChangeInProgress", true, {{"timeout", 90}});
        for (Client* client : {&voter, &other})
            client->WaitFor("MapChanger.MapChangeInProgress", false, {{"timeout", 90}});
        ExpectEveryoneIn(players);
    }

    static With Joined(With first, const With& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    }

    /// Neither the game nor a scripted client logged a remote call that it could not place, nor a failure.
    void ExpectNoMismatch(const GameWindow& game) {
        for (const char* line : {"Not found Type for", "Not found by ids", "Not Found id to writer",
                                 "Method to invoke not found", "Exception in"}) {
            EXPECT_THAT(game.Log(line), testing::IsEmpty()) << line;
            for (Client& client : clients) {
                if (client.IsRunning()) {
                    EXPECT_THAT(client.Log(line), testing::IsEmpty()) << line;
                }
            }
        }
    }

    Client* twin = nullptr;
    std::list<GameAtMenu> games;
};

class MixedBuildsInEachMode : public MixedBuilds, public testing::WithParamInterface<std::string> {};

TEST_P(MixedBuildsInEachMode, TheGameHostsScriptedClients) {
    GameWindow& vera = Play("Vera");
    Create(vera, GetParam());
    Client& bob = Join("Bob");
    Client& cy = Join("Cy");
    twin->Quit();
    EXPECT_EQ(bob.Read("Virtual.Gamemode"), GetParam()) << "the game made its room in another mode";
    ExpectEveryoneIn(3);
    ExpectTheVoteToMoveEveryoneOn(GetParam(), bob, cy, 3);
    ExpectNoMismatch(vera);
}

INSTANTIATE_TEST_SUITE_P(MixedBuilds, MixedBuildsInEachMode, testing::ValuesIn(Modes),
                         [](const auto& info) { return info.param; });

TEST_F(MixedBuilds, AScriptedClientHostsTheGame) {
    Client& ann = Host("Ann", "Murder");
    Client& bob = Join("Bob");
    GameWindow& vera = Play("Vera");
    games.back().JoinFirstRoom();
    ExpectEveryoneIn(3);
    ExpectTheVoteToMoveEveryoneOn("Murder", ann, bob, 3);
    ExpectNoMismatch(vera);
}

} // namespace
