#include "core/Files.h"
#include "support/GameWindow.h"
#include "support/Scenario.h"

#include <fmt/core.h>

#include <filesystem>

using namespace support;

namespace {

using FloodsOfAHostilePeer = Scenario;

/// A process's resident memory, in megabytes.
double ResidentMegabytes(int process) {
    const std::string status = core::Files::Read(fmt::format("/proc/{}/status", process)).value();
    return std::stod(status.substr(status.find("VmRSS:") + 6)) / 1024;
}

double ResidentMegabytes(Client& client) {
    return client.Do("memory")["now"].AsDouble();
}

int ChatRows(Client& client) {
    return client.Count("MessageHelper", {{"inactive", true}});
}

TEST_F(FloodsOfAHostilePeer, ChatLinesAndNamesOfAnySizeKeepEveryChatToItsHundredRows) {
    options.Arguments.insert(options.Arguments.end(), {"--size", GameWindow::Size()});
    Client& ann = Host("Ann", "FFA");
    Client& bob = Join("Bob");

    // The game itself, as a guest who has played before, with a puppet of its size that shows where to click.
    const auto home = std::make_shared<TempFolder>(), twinHome = std::make_shared<TempFolder>();
    Client& first = SignIn("Vera", home);
    first.Call("SaveController.SaveAll");
    first.WaitFor("LocalGameProcess.SavedDataSaveInProgress", false);
    first.Quit();
    std::filesystem::copy(home->Path(), twinHome->Path(), std::filesystem::copy_options::recursive);
    Client& twin = Launch(twinHome);
    ClientOptions own = options;
    own.Home = home;
    GameWindow vera(own, twin);
    const glm::ivec2 guest = vera.Spot("Guest");
    twin.Click("Guest");
    const glm::ivec2 agree = vera.Spot("GuestWarning/Ok");
    twin.Click("GuestWarning/Ok");
    twin.WaitForObject("HomePage");
    // The game takes no click while it checks the connection, which it says on the screen but not in its log.
    for (int tries = 0; tries < 10 && !vera.WaitForLog("LocalGameProcess game loaded!", 1, 2); ++tries) {
        vera.ClickAt(guest);
        vera.ClickAt(agree);
    }
    vera.Click("HomePage/Browse");
    ASSERT_TRUE(vera.WaitForLog("Encrypted connection ready"));
    const glm::ivec2 join = vera.Spot("Room0/Join");
    for (int tries = 0; tries < 5 && !vera.WaitForLog("[GameServerClient] Start Connecting.", 1, 3); ++tries)
        vera.ClickAt(join);
    twin.Quit();
    for (Client* client : {&ann, &bob}) client->WaitFor("MainModeLoad.PlayersOnServer.size", 3);

    Client& eve = Join("Eve");
    for (Client* client : {&ann, &bob}) client->WaitFor("MainModeLoad.PlayersOnServer.size", 4);
    const double serverBefore = ResidentMegabytes(server.ProcessID()), game = ResidentMegabytes(vera.ProcessID());
    const double annBefore = ResidentMegabytes(ann), bobBefore = ResidentMegabytes(bob);

    // Long lines to everyone and to a team, and a name of 70,000 characters in the join announcement.
    constexpr int lines = 20'000;
    eve.Do("chatter", {{"method", "NewGamemodeMessage"}, {"count", lines}, {"size", 200}});
    eve.Do("chatter", {{"method", "TeamMessage"}, {"count", lines / 10}, {"size", 5000}});
    eve.Do("chatter", {{"method", "ShowConnected"}, {"count", 50}, {"size", 70'000}});
    // Her own line comes after everything that she sent, once the others' budget for her has filled again.
    eve.Do("wait", {{"seconds", 5}});
    eve.Say("that was all");
    for (Client* client : {&ann, &bob}) {
        client->WaitForChatLine("Eve: that was all");
        EXPECT_LE(ChatRows(*client), 100);
        EXPECT_THAT(client->Log("come faster than anyone types"), testing::SizeIs(1));
        const std::string shown =
            client->Read("Text.Text", {{"on", "Lines/Words"}, {"all", true}, {"inactive", true}}).Dump();
        EXPECT_EQ(shown.find(std::string(41, 'w')), std::string::npos) << "a row holds more than 40 characters";
    }
    RecordProperty("rows", fmt::format("{} {}", ChatRows(ann), ChatRows(bob)));

    // The match goes on: a line and a hit cross the room, and a late player gets in.
    bob.Say("still here");
    ann.WaitForChatLine("Bob: still here");
    const Json bobID = bob.Read("VelmoraSyncView.PlayerID", OwnCharacter());
    ann.Do("hit", Where({{"VelmoraSyncView.PlayerID", bobID}, {"PlayerHealth", true}}, {{"damage", 500}}));
    bob.WaitFor("PlayerOnServer_Main.Kills", 1, Of(ann));
    Client& dee = Join("Dee");
    dee.WaitFor("MainModeLoad.PlayersOnServer.size", 5);
    EXPECT_LE(ChatRows(dee), 100);

    const double serverAfter = ResidentMegabytes(server.ProcessID()), gameAfter = ResidentMegabytes(vera.ProcessID());
    const double annAfter = ResidentMegabytes(ann), bobAfter = ResidentMegabytes(bob);
    RecordProperty("megabytes",
                   fmt::format("server {:.0f} {:.0f}, game {:.0f} {:.0f}, Ann {:.0f} {:.0f}, Bob {:.0f} "
                               "{:.0f}",
                               serverBefore, serverAfter, game, gameAfter, annBefore, annAfter, bobBefore, bobAfter));
    // She sent more than 4 MB of text, which once made each chat hold hundreds of megabytes.
    EXPECT_LT(serverAfter - serverBefore, 24);
    EXPECT_LT(gameAfter - game, 40);
    EXPECT_LT(annAfter - annBefore, 40);
    EXPECT_LT(bobAfter - bobBefore, 40);
    EXPECT_TRUE(vera.Log("Exception in").empty());
}

} // namespace
