/*
 * Plays the friends list through its own buttons with two clients: adding by ID or from the
 * scoreboard, joining, and removing. An ID is read from one client's page and typed into the
 * other's, and the results are read from the page or from the saved data. The first test passes
 * the same home folder to both of Ann's runs, so the second finds what the first saved.
 */
#include "support/Scenario.h"

using namespace support;

namespace {

class Friends : public Scenario {
protected:
    Friends() { SetSpeed(4); }

    // An ID that is refused leaves the dialog open, so the caller has to cancel it before adding
    // again.
    static void Add(Client& client, const std::string& id) {
        client.Click("AddFriend");
        client.Type(id);
        client.Click("AddDialog/Add");
    }
};

TEST_F(Friends, AreAddedByIdSeenJoinedAndRemembered) {
    const auto home = std::make_shared<TempFolder>();
    Client& bob = SignIn("Bob");
    bob.Click("OpenFriends");
    bob.Click("ShowMyId");
    const std::string id = bob.Read("InputField.Text", {{"on", "MyId"}}).AsString();
    bob.Click("Copy");
    bob.WaitForObject("Toast(Clone)");

    Client& ann = SignIn("Ann", home);
    ann.Click("OpenFriends");
    std::string altered = id;
    // Changes the last character in every case: 0 becomes 1, and anything else becomes 0.
    altered.back() = altered.back() == '0' ? '1' : '0';
    Add(ann, altered);
    ann.WaitForObject("WrongId");
    ann.Click("AddDialog/Cancel");
    Add(ann, " " + id + " ");
    ann.WaitFor("Text.Text", "1", {{"on", "OnlineCount"}});
    // Bob is online but in no room yet, so there is nothing to join.
    EXPECT_EQ(ann.Count("Button", {{"on", "FriendsPanel/Join"}}), 0);
    ann.Call("SaveController.SaveAll");
    ann.WaitFor("LocalGameProcess.SavedDataSaveInProgress", false);
    ann.Quit();

    bob.Do("host", {{"mode", "Mafia"}, {"room", "Bob's room"}});
    Client& again = SignIn("Ann", home);
    again.Click("OpenFriends");
    again.Click("FriendsPanel/Join");
    again.WaitFor("Virtual.ServerName", "Bob's room");
    again.WaitFor("SaveController.Data.FriendsHander.Friends.0.Name", "Bob");
}

TEST_F(Friends, ALockedRoomSaysWhyItCannotBeJoined) {
    Client& bob = SignIn("Bob");
    bob.Click("OpenFriends");
    bob.Click("ShowMyId");
    const std::string id = bob.Read("InputField.Text", {{"on", "MyId"}}).AsString();
    bob.Do("host", {{"mode", "FFA"}, {"password", "sesame"}});

    Client& ann = SignIn("Ann");
    ann.Click("OpenFriends");
    Add(ann, id);
    ann.Click("FriendsPanel/Join");
    ann.WaitFor("Text.Text", "This room needs a password", {{"on", "Toast(Clone)/Label"}});
}

TEST_F(Friends, AreAddedFromTheScoreboardAndRemoved) {
    Client& ann = Host("Ann", "Mafia");
    Join("Bob");
    ann.Press("Escape");
    ann.Click("Scores");
    ann.Click("Befriend");
    ann.Click("Scoreboard/Yes");
    ann.WaitFor("SaveController.Data.FriendsHander.Friends.0.Name", "Bob");

    ann.Call("CurrentMenu.OpenMainMenu");
    ann.Click("OpenFriends");
    ann.Click("FriendsPanel/Remove");
    ann.WaitFor("Text.Text", "0", {{"on", "AllCount"}});
    EXPECT_EQ(ann.Read("SaveController.Data.FriendsHander.Friends.size"), 0);
}

} // namespace
