/*
 * Runs the game from its first launch to the menu and checks what is remembered, what is kept
 * apart and what happens when files or the network fail. Tests that need a history start several
 * clients on one home folder, and SaveCoins leaves a mark in a profile that a later client can be
 * asked for. Others plant a file in the folder, stop the server or change the launch options,
 * always before the client starts.
 */
#include "core/Files.h"
#include "support/OlderContainerFile.h"
#include "support/Scenario.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace support;
using testing::HasSubstr;

class Startup : public Scenario {
protected:
    Startup() { SetSpeed(4); }

    // Sets the coins, asks for a save and waits until neither save process is busy. Without the
    // wait, a test could quit or load another scene before the file is written.
    static void SaveCoins(Client& client, int coins) {
        client.SetCoins(coins);
        client.Call("SaveController.SaveAll");
        for (const char* state :
             {"LocalGameProcess.SavedDataSaveInProgress", "GooglePlayProcess.SavedDataSaveInProgress"})
            client.WaitFor(state, false);
    }

    // The fixture is built anew for each test, so clients within a test share this folder and
    // tests do not.
    const std::shared_ptr<TempFolder> home = std::make_shared<TempFolder>();
};

TEST_F(Startup, FirstRunAsksAndTheSecondRemembers) {
    Client& first = Launch(home);
    first.Click("Accept");
    first.WaitForScene("Logo");
    first.Click("Guest");
    first.Click("PrivacyNotice/Ok");
    first.Click("GuestWarning/Ok");
    first.WaitForScene("Menu");
    const Json name = first.Read("Virtual.GetMyName");
    EXPECT_THAT(name.AsString(), testing::MatchesRegex("Player [0-9]{5}"));
    EXPECT_GT(first.Read("Virtual.StartTime").AsDouble(), 0);
    SaveCoins(first, 120);
    first.Quit();
    // Read after Quit, because GameClosed is the last event expected. The pattern also fixes the
    // order: opened, platform, save loaded, closed.
    EXPECT_THAT(*core::Files::Read(first.DataFolder() + "/analytics/reported.jsonl"),
                testing::ContainsRegex("GameOpened.*Platform.*SaveLoaded.*GameClosed"));

    Client& second = Launch(home);
    // The policy was accepted on the first run, so it must not come up again. The notices after
    // Guest are not expected either: the test goes straight on to the menu.
    EXPECT_NE(second.Do("scene"), Json("Policy"));
    second.Click("Guest");
    second.WaitForScene("Menu");
    EXPECT_EQ(second.Read("Virtual.GetMyName"), name);
    EXPECT_EQ(second.Coins(), 120);
}

TEST_F(Startup, ReturningToTheMenuKeepsTheProfile) {
    Client& first = SignIn("Ann", home);
    SaveCoins(first, 75);
    first.Do("scene", {{"load", "Menu"}});
    // Loading the menu a second time must not leave a second SaveController beside the first, as
    // two could overwrite each other's data.
    first.WaitFor("SaveController", 1, {{"count", true}});
    first.WaitFor("LocalGameProcess.SavedDataSaveInProgress", false);
    first.Quit();
    EXPECT_EQ(SignIn("Ann", home).Coins(), 75);
}

TEST_F(Startup, GuestAndAccountProfilesStayApart) {
    Client& guest = SignIn("Ann", home);
    SaveCoins(guest, 10);
    guest.Do("scene", {{"load", "LoginScreen"}});
    guest.Click("Account");
    guest.WaitForScene("Menu");
    // The account starts at nothing although the guest profile in the same folder holds 10.
    EXPECT_EQ(guest.Coins(), 0);
    SaveCoins(guest, 20);

    // The account is still signed in, which takes another path; one press loads once.
    guest.Do("scene", {{"load", "LoginScreen"}});
    guest.Click("Account");
    guest.WaitForScene("Menu");
    EXPECT_EQ(guest.Coins(), 20);
    // One line for each of the two account sign-ins; a press that loaded twice would make it
    // three.
    EXPECT_EQ(guest.Log("GooglePlayProcess game loaded!").size(), 2u);
    guest.Quit();
    // The guest's 10 must have outlived the account's 20.
    EXPECT_EQ(SignIn("Ann", home).Coins(), 10);
}

TEST_F(Startup, ADamagedFileIsKept) {
    // JSON that breaks off inside a key, so it cannot be parsed. It is written before the client
    // starts and is the first save the game finds.
    home->Write("velmora/default/Saves", "{\"SavedData\": [{\"Tok");
    Client& client = SignIn("Ann", home);
    SaveCoins(client, 1);
    // Checked after a save of new data, which must not have cost the player the old bytes: they
    // are expected unchanged under another name.
    EXPECT_EQ(core::Files::Read(client.DataFolder() + "/Saves.damaged"), "{\"SavedData\": [{\"Tok");
}

TEST_F(Startup, AnOlderFileLoadsAndIsWrittenBackAsJson) {
    home->Write("velmora/default/Saves", OlderContainerFile(R"({"Profile": {"_SilverCoins": 42}})"));
    Client& client = SignIn("Ann", home);
    EXPECT_EQ(client.Coins(), 42);
    SaveCoins(client, 43);
    // Coins read as 42 show that the older format loads; after the next save, the same file must
    // begin as plain JSON.
    EXPECT_THAT(*core::Files::Read(client.DataFolder() + "/Saves"),
                testing::StartsWith(R"({"SavedData":[{"Token":"Other")"));
}

TEST_F(Startup, NoEndpointShowsTheNetworkPanel) {
    // Stopped before the launch, so the client's very first check already finds nobody.
    server.Kill();
    Client& client = Launch();
    client.Click("Accept");
    client.Click("Guest");
    client.Click("NoNetwork/Ok");
    // A start time of zero means that no time was ever received; the first-run test expects a
    // positive one. The player also stays on the login screen, although Guest was clicked.
    EXPECT_EQ(client.Read("Virtual.StartTime"), Json(0));
    EXPECT_EQ(client.Do("scene"), Json("LoginScreen"));
}

TEST_F(Startup, TheLoginScreenSaysThatItIsConnectingWhileItTakesNoClicks) {
    // A web port that takes the connection and never answers keeps the check going for its whole deadline.
    const int silent = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // Port 0 lets the system pick a free port, which getsockname reads back below.
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t length = sizeof address;
    ASSERT_EQ(bind(silent, reinterpret_cast<sockaddr*>(&address), length), 0);
    // Nobody calls accept. The system still completes connections for a listening socket, so the
    // client connects and then waits for an answer in vain.
    ASSERT_EQ(listen(silent, 4), 0);
    getsockname(silent, reinterpret_cast<sockaddr*>(&address), &length);
    // The options are used by Launch, so they must be changed before it.
    options.Arguments.insert(options.Arguments.end(), {"--web-port", std::to_string(ntohs(address.sin_port))});

    Client& client = Launch();
    client.Click("Accept");
    client.WaitForScene("LoginScreen");
    client.WaitFor("LoginScreenController.AnyWorkInProgress", true);
    EXPECT_THAT(client.Do("texts").Dump(), HasSubstr("Connecting…"));
    // Once the check has given up, the screen is the player's again.
    client.WaitFor("LoginScreenController.AnyWorkInProgress", false);
    EXPECT_THAT(client.Do("texts").Dump(), testing::Not(HasSubstr("Connecting…")));
    close(silent);
}

// Each pass launches a client without a home folder of its own, so the policy scene with its
// accept button comes up. Polish stands for a language without texts, which falls back to English.
TEST_F(Startup, TextsFollowTheSystemLanguage) {
    for (const auto& [locale, accept] :
         {std::pair{"ru_RU.UTF-8", "Принимаю"}, {"ja_JP.UTF-8", "同意する"}, {"pl_PL.UTF-8", "I accept"}}) {
        options.Language = locale;
        EXPECT_THAT(Launch().Do("texts").Dump(), HasSubstr(accept));
    }
}

} // namespace
