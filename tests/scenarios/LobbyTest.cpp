/*
 * Plays through the lobby with several game clients on one server: making, finding, filtering,
 * joining and leaving rooms, and what a player sees when the server refuses or disappears. The
 * fixture's helpers drive the real pages by clicks and typing and wait for the result, so each
 * returns with its client in a known place: in a match, on the room list or on the home page. Most
 * scenarios set up a room with one client and then look at it through another.
 */
#include "support/Scenario.h"

namespace {

using namespace support;

class Lobby : public Scenario {
protected:
    // The tests name only the fields that differ, and must keep this order, as designated
    // initializers require. An empty password makes an open room.
    struct Room {
        std::string Name;
        /// Tiles of the creation page; the first of each stands for "any".
        std::string Mode = "Cell1", Map = "Cell1";
        std::string Seats = "Seats16";
        std::string Password;
    };

    Client& Create(const std::string& player, const Room& room) {
        Client& client = SignIn(player);
        client.Click("HomePage/Create");
        client.Click("Modes/" + room.Mode);
        client.Click("Maps/" + room.Map);
        client.Click(room.Seats);
        // Empties the name field first, because typing adds to the text that is already there.
        client.Do("call", {{"what", "InputField.SetText"}, {"on", "RoomName"}, {"with", ""}});
        client.Click("RoomName");
        client.Type(room.Name);
        client.Click("Form/Password");
        client.Type(room.Password);
        client.Click("Go");
        // On return the room exists on the server with the player inside, so another client may
        // look for it straight away.
        WaitForMatch(client);
        return client;
    }

    // Waits until the list has exactly this many rows. Zero also matches a list that has not
    // arrived yet, so a test that expects no rows needs a further sign that the server has
    // answered.
    Client& Browse(const std::string& player, int rooms) {
        Client& client = SignIn(player);
        client.Click("HomePage/Browse");
        WaitForRows(client, rooms);
        return client;
    }

    static void WaitForRows(Client& client, int rows) { client.WaitFor("ServerListPrefab", rows, {{"count", true}}); }
    static void WaitForMatch(Client& client) { client.WaitForObject("Match"); }
    static std::string TextOf(Client& client, const std::string& path) {
        return client.Read("Text.Text", {{"on", path}}).AsString();
    }

    // Waits for the home page, so that a notice about the connection, if one came up, can be
    // looked for afterwards.
    static void Leave(Client& client) {
        client.Press("Escape");
        client.Click("Pause/Body/Leave");
        client.Click("LeaveQuestion/Yes");
        client.WaitForObject("HomePage");
    }
};

TEST_F(Lobby, ANewcomerGivesANameAndQuickJoinMakesARoomForTheNext) {
    Client& ann = Launch();
    ann.Do("signin");
    ann.WaitForObject("NamePage");
    ann.Do("call", {{"what", "InputField.SetText"}, {"on", "NamePage/Nick"}, {"with", " "}});
    // A name of one blank must not be accepted: no Button may be left on Confirm.
    ann.WaitFor("Button", 0, {{"on", "NamePage/Confirm"}, {"count", true}});
    ann.Click("NamePage/Nick");
    // Removes the blank, or the name would become " Ann".
    ann.Press("Backspace");
    ann.Type("Ann");
    ann.Click("Confirm");
    ann.WaitFor("Text.Text", "Ann", {{"on", "Profile/PlayerName"}});
    ann.Click("GiftOffer/Take");

    ann.Click("HomePage/Play");
    ann.Click("Go");
    ann.Click("NoRoom/Ok");
    WaitForMatch(ann);

    Client& bob = SignIn("Bob");
    bob.Click("HomePage/Play");
    // Bob must know of Ann's room before he presses Go; otherwise quick join could find nothing
    // and offer him a room of his own.
    bob.WaitFor("Text.Text", "Rooms 1", {{"on", "RoomCount"}, {"inactive", true}});
    bob.Click("Go");
    ann.WaitFor("Virtual.PlayerListCount", 2);
    WaitForMatch(bob);
}

TEST_F(Lobby, TheBrowserFiltersByModeMapAndName) {
    Create("Ann", {.Name = "Alpha"});
    Client& bob = Create("Bob", {.Name = "<b>Beta", .Mode = "Cell2", .Map = "Cell2"});
    Client& cy = Browse("Cy", 2);

    cy.Click("Search");
    cy.Type("alpha");
    // The search minds capitals: "alpha" does not find "Alpha". Five backspaces, one for each
    // letter, bring both rooms back.
    cy.WaitForObject("RoomBrowser/Empty");
    for (int i = 0; i < 5; ++i) cy.Press("Backspace");
    WaitForRows(cy, 2);

    cy.Click("ModeFilter");
    // The filters add up. The second mode leaves only Bob's room, the first map then leaves none,
    // and the second map brings his back.
    cy.Click("ModeFilter/Option2");
    WaitForRows(cy, 1);
    cy.Click("MapFilter");
    cy.Click("MapFilter/Option1");
    WaitForRows(cy, 0);
    cy.Click("MapFilter");
    cy.Click("MapFilter/Option2");
    WaitForRows(cy, 1);
    // The tag in the name must arrive as it was typed. "1/16" is Bob alone in a room with the
    // default seats.
    EXPECT_EQ(TextOf(cy, "Room0/Name"), "<b>Beta");
    EXPECT_EQ(TextOf(cy, "Room0/Players"), "1/16");
    EXPECT_EQ(cy.Read("Icon.Enabled", {{"on", "Room0/Lock"}}), Json(false));
    cy.Click("Room0/Join");
    cy.WaitForScene(bob.Do("scene").AsString());
    bob.WaitFor("Virtual.PlayerListCount", 2);
}

TEST_F(Lobby, OnlyTheRightPasswordOpensARoom) {
    Create("Ann", {.Name = "Secret", .Password = "sesame"});
    Client& bob = Browse("Bob", 1);
    EXPECT_EQ(bob.Read("Icon.Enabled", {{"on", "Room0/Lock"}}), Json(true));
    bob.Click("Room0/Join");
    bob.WaitForObject("PasswordDialog");
    bob.Type("sesam");
    bob.Click("PasswordDialog/Ok");
    bob.WaitForObject("Verdict/Wrong");
    // The wrong password leaves Bob outside the room with the dialog still open. The next lines
    // type the whole word again, which works only if the field was emptied; otherwise it would
    // hold "sesamsesame".
    EXPECT_EQ(bob.Read("Virtual.onServer"), Json(false));
    bob.Type("sesame");
    bob.Click("PasswordDialog/Ok");
    WaitForMatch(bob);
}

TEST_F(Lobby, AFullRoomThatAsksForItsPasswordFirstSaysThatItIsFull) {
    Client& ann = Create("Ann", {.Name = "Den", .Seats = "Seats2", .Password = "sesame"});
    // Bob takes the second and last seat by a direct command, and Ann's count of 2 confirms it
    // before Cy looks.
    SignIn("Bob").Do("join", {{"password", "sesame"}});
    ann.WaitFor("Virtual.PlayerListCount", 2);
    Client& cy = Browse("Cy", 1);
    cy.Click("Room0/Join");
    cy.WaitForObject("PasswordDialog");
    cy.Type("sesame");
    cy.Click("PasswordDialog/Ok");
    cy.WaitForObject("RoomFull");
    EXPECT_EQ(TextOf(cy, "RoomFull/Title"), "The room is full");
    // The notice must replace the password dialog, not lie on top of it.
    EXPECT_FALSE(cy.Shows("PasswordDialog"));
    cy.Click("RoomFull/Ok");
    EXPECT_FALSE(cy.Shows("RoomFull"));
    EXPECT_EQ(cy.Read("Virtual.onServer"), Json(false));
}

TEST_F(Lobby, TheQueueGetsAFreedSeatAndLeavingShowsNoNotice) {
    Client& ann = Create("Ann", {.Name = "Small", .Seats = "Seats2"});
    Client& bob = Join("Bob");
    ann.WaitFor("Virtual.PlayerListCount", 2);
    Client& cy = Browse("Cy", 1);
    cy.Click("Room0/Join");
    cy.Click("QueueOffer/Ok");
    cy.WaitForObject("InQueue");

    Leave(bob);
    EXPECT_FALSE(bob.Shows("ConnectionLost"));
    EXPECT_FALSE(bob.Shows("Kicked"));
    // Cy presses nothing more: the seat that Bob gave up must bring him into the match by itself.
    WaitForMatch(cy);
}

TEST_F(Lobby, QuickJoinOpensItsRoomToAllAndAProfileIsDeletedOnlyWhenConfirmed) {
    Client& ann = SignIn("Ann");
    ann.Click("HomePage/Create");
    ann.Click("Form/Password");
    ann.Type("forgotten");
    // Moves to the quick join page with a password still in the creation form. It must not reach
    // the new room, which Bob then joins without giving one.
    ann.Do("call", {{"what", "MultiplayerSwitcher.OpenPage"}, {"with", "Random"}});
    ann.Click("Go");
    ann.Click("NoRoom/Ok");
    WaitForMatch(ann);
    Join("Bob");
    Leave(ann);

    ann.Call("MenuSwitcher.ShowDeleteSavedGame");
    ann.Click("DeleteQuestion/Cancel");
    // Cancel must leave the profile as it was. After Ok the game asks for a name again, as it does
    // of a newcomer.
    EXPECT_EQ(TextOf(ann, "Profile/PlayerName"), "Ann");
    ann.Call("MenuSwitcher.ShowDeleteSavedGame");
    ann.Click("DeleteQuestion/Ok");
    ann.WaitForObject("NamePage");
    EXPECT_FALSE(ann.Shows("ConnectionLost"));
}

TEST_F(Lobby, TheBrowserShowsTheMapThatARoomPlaysAfterAVote) {
    Client& ann = SignIn("Ann");
    ann.Do("host", {{"mode", "Sandbox"}, {"map", "Village"}, {"room", "Sand"}});
    Client& bob = Browse("Bob", 1);
    EXPECT_EQ(TextOf(bob, "Room0/Map"), "Village");

    // A vote counts once the player's match record exists.
    ann.WaitFor("MainModeLoad.PlayersOnServer.size", 1);
    ann.Call("MapChanger.StartMapChange");
    // Looks for the first slot that offers another map, since a vote for Village would change
    // nothing to see. If Slot0 shows Village and Slot1 does not, `slot` ends at 1. The loop relies
    // on at least one slot differing.
    int slot = 0;
    while (TextOf(ann, "Slot" + std::to_string(slot) + "/MapName") == "Village") ++slot;
    const std::string next = TextOf(ann, "Slot" + std::to_string(slot) + "/MapName");
    ann.Click("Slot" + std::to_string(slot));
    ann.WaitForScene(next);
    // The open list follows without a refresh.
    bob.WaitFor("Text.Text", next, {{"on", "Room0/Map"}});
}

TEST_F(Lobby, RoomsOfOtherVersionsAreNotListed) {
    Create("Ann", {.Name = "Old"});
    // Ann already runs with the old content, so only Bob, who starts after this, gets the other
    // version.
    OverrideContent("catalogues/SyncViewDatabaseAsset.json",
                    R"({"type": "SyncViewDatabase", "GameKey": "velmora", "GameVersion": "other"})");
    Client& bob = Browse("Bob", 0);
    // The count proves that the server has told Bob of Ann's room, so the empty list comes from
    // the version and not from a slow answer.
    bob.WaitFor("Text.Text", "Rooms 1", {{"on", "RoomCount"}});
    EXPECT_TRUE(bob.Shows("RoomBrowser/Empty"));
    EXPECT_FALSE(bob.Shows("Room0"));
}

TEST_F(Lobby, AServerThatRefusesTheGameSaysSoAndIsAskedAgainOnlyByThePlayer) {
    // Must be set before SignIn, which starts the client with these options.
    options.Arguments.insert(options.Arguments.end(), {"--game-key", "another game"});
    Client& ann = SignIn("Ann");
    ann.Click("HomePage/Play");
    ann.WaitForObject("Refused");
    EXPECT_THAT(TextOf(ann, "Refused/Message"), testing::HasSubstr("key"));
    EXPECT_FALSE(ann.Shows("Connecting"));
    // The open lobby asks every two seconds; a refused game asks no more.
    ann.Do("wait", {{"seconds", 10}});
    EXPECT_THAT(ann.Log("ConnectionRejected"), testing::SizeIs(1));
    ann.Click("Refused/Ok");
    ann.WaitForObject("HomePage");
    EXPECT_FALSE(ann.Shows("Refused"));

    ann.Click("HomePage/Browse");
    ann.WaitForObject("Refused");
    EXPECT_THAT(ann.Log("ConnectionRejected"), testing::SizeIs(2));
}

TEST_F(Lobby, ALostLinkShowsANoticeAndWaitingCanBeGivenUp) {
    Client& ann = Create("Ann", {.Name = "Doomed"});
    server.Kill();
    ann.Click("ConnectionLost/Ok");
    ann.Click("HomePage/Browse");
    // With the server dead, the attempt to connect cannot succeed, so only Cancel leads out.
    // Reaching the settings shows that the menu works again.
    ann.Click("Connecting/Cancel");
    ann.Click("TopBar/Settings");
    ann.WaitForObject("SettingsPage");
}

TEST_F(Lobby, ChoosingTheBestRegionConnectsAndReturnsHome) {
    // No page offers a region, so a piece of the shop page stands in for one.
    OverrideContent("prefabs/economy/VideoOffer.json",
                    R"({"partial": true, "SelectNetworkServer": {"Switcher": "^"}})");
    Client& ann = SignIn("Ann");
    // The added component sits on the shop page, so that page has to be open before the call can
    // find it.
    ann.Do("call", {{"what", "MenuSwitcher.OpenPage"}, {"with", "Shop"}});
    ann.WaitForObject("ShopPage");
    ann.Do("call", {{"what", "SelectNetworkServer.ConnectBest"}});
    ann.WaitForObject("HomePage");
    EXPECT_FALSE(ann.Shows("Connecting"));
}

} // namespace
