#include "support/GameWindow.h"
#include "support/Scenario.h"

#include <unistd.h>

#include <glm/common.hpp>
#include <glm/vec3.hpp>

#include <filesystem>
#include <map>
#include <numeric>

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

/// What the game logs once a guest is signed in, and when it goes into a room.
constexpr const char* SignedIn = "LocalGameProcess game loaded!";
constexpr const char* Entering = "[GameServerClient] Start Connecting.";
/// What it logs as it opens the pages of rooms.
constexpr const char* MenuOpened = "Connected to network";

/// How far, in the sum of its channels' bytes, a pixel may lie from a widget's colour and still show it.
constexpr int Tolerance = 40;

/// Rooms where the game itself, `velmora`, plays beside scripted clients, which link components of their own.
class MixedBuilds : public Scenario {
protected:
    /// The twin must see the screens at the game's size.
    MixedBuilds() { options.Arguments.insert(options.Arguments.end(), {"--size", GameWindow::Size()}); }

    /// The game at the main menu, as a guest of that name who has played before.
    GameWindow& Play(const std::string& name) {
        const auto home = std::make_shared<TempFolder>(), twinHome = std::make_shared<TempFolder>();
        Client& first = SignIn(name, home);
        first.Call("SaveController.SaveAll");
        first.WaitFor("LocalGameProcess.SavedDataSaveInProgress", false);
        first.Quit();
        std::filesystem::copy(home->Path(), twinHome->Path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
        twin = &Launch(twinHome);
        ClientOptions own = options;
        own.Home = home;
        own.Arguments.insert(own.Arguments.end(), {"--content", content.Path()});
        GameWindow& game = windows.emplace_back(own, *twin);
        const glm::ivec2 guest = game.Spot("Guest");
        twin->Click("Guest");
        const glm::ivec2 agree = game.Spot("GuestWarning/Ok");
        twin->Click("GuestWarning/Ok");
        twin->WaitForObject("HomePage");
        // The login screen takes no clicks while it checks the connection, which shows in no log. The warning dims
        // the screen behind it, the guest's button too, which nothing moves over.
        const auto signedIn = [&] { return !game.Log(SignedIn).empty(); };
        for (int round = 0; round < 3 && !signedIn(); ++round) {
            const int login = Brightness(game.Capture().Around(guest));
            game.ClickUntil(
                guest, [&] { return signedIn() || Brightness(game.Capture().Around(guest)) * 4 < login * 3; }, 20);
            game.ClickUntil(agree, signedIn, 20);
        }
        if (!game.WaitForLog(SignedIn, 1, 1)) ADD_FAILURE() << "no guest signed in; the screen is in " << Picture(game);
        return game;
    }

    /// Opens a page of rooms, and waits until the game is connected, as the page needs.
    void OpenRooms(GameWindow& game, std::string_view page) {
        const std::size_t opened = game.Log(MenuOpened).size();
        if (!game.ClickUntil(page, [&] { return game.Log(MenuOpened).size() > opened; }))
            ADD_FAILURE() << "the game opened no page of rooms; the screen is in " << Picture(game);
        EXPECT_TRUE(game.WaitForLog("Encrypted connection ready")) << "no connection to the server";
    }

    /// Makes a room of that mode on its first map through the creation page.
    void Create(GameWindow& game, const std::string& mode) {
        const auto tile = std::ranges::find(Modes, mode) - Modes.begin() + 1;
        OpenRooms(game, "HomePage/Create");
        Choose(game, "Modes/Cell" + std::to_string(tile));
        Choose(game, "Maps/Cell1");
        Enter(game, "Go");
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
            ADD_FAILURE() << "the game does not show " << cell << " chosen; the screen is in " << Picture(game);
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

    /// The mean of the bytes.
    static int Brightness(const std::vector<std::uint8_t>& rgb) {
        return rgb.empty() ? 0 : static_cast<int>(std::accumulate(rgb.begin(), rgb.end(), 0L) / std::ssize(rgb));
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

    /// Clicks the widget, alone, until the game loads a match.
    static void Enter(GameWindow& game, std::string_view path) {
        if (!game.ClickUntil(game.Spot(path), [&] { return !game.Log(Entering).empty(); }))
            ADD_FAILURE() << "no room was entered; the screen is in " << Picture(game);
    }

    /// Every player's character is alive on every scripted client, the game's among them.
    void ExpectEveryoneIn(std::size_t players) {
        for (Client& client : clients) {
            if (!client.IsRunning() || &client == twin) continue;
            try {
                client.WaitFor("PlayerOnServer_Main.PlayerAlive", Json::Array(players, true),
                               Every({{"timeout", 120}}));
            } catch (const std::runtime_error&) {
                ADD_FAILURE() << "a client holds " << client.Read("PlayerOnServer_Main.Summary", Every()).Dump()
                              << " in " << client.Do("scene").Dump() << "; the game shows " << Picture(windows.back());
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

    /// Keeps what the game shows, for a failure.
    static std::string Picture(GameWindow& game) {
        const std::string path = testing::TempDir() + "MixedBuilds-" + std::to_string(getpid()) + ".png";
        game.Screenshot(path);
        return path;
    }

    Client* twin = nullptr;
    std::list<GameWindow> windows;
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
    OpenRooms(vera, "HomePage/Browse");
    Enter(vera, "Room0/Join");
    twin->Quit();
    ExpectEveryoneIn(3);
    ExpectTheVoteToMoveEveryoneOn("Murder", ann, bob, 3);
    ExpectNoMismatch(vera);
}

} // namespace
