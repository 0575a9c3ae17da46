/*
 * Runs game clients against a test server, or against a server that one of them hosts itself, and
 * checks how rooms, remote calls, buffered state and lost links look from each side. A test steers
 * a client through its network probe with an action or a call, then waits until the wanted state
 * shows on that client or another, since results arrive over the network later. Somebody has to
 * host before anyone joins, because joining waits for a listed room and for the host's scene.
 */
#include "engine/platform/Platform.h"
#include "support/TestServer.h"

#include <gmock/gmock.h>

namespace {

using namespace support;
using List = Json::Array;

std::vector<std::string> ProbeArguments(std::vector<std::string> more = {}) {
    more.insert(more.end(),
                {"--content", engine::Platform::FindNearProgram("tests/scenarios/rooms"), "--scene", "ProbeLobby"});
    return more;
}

/// A client that runs the network probe.
class Player : public Client {
public:
    Player(const TestServer& server, std::string name) : Player(server.Options(ProbeArguments()), std::move(name)) {}
    Player(ClientOptions options, std::string name) : Client(std::move(options)), name(std::move(name)) {}

    // Carries a single value, so several travel together as an object or a list. It does not wait
    // for the effect; callers follow it with a wait.
    void Act(const std::string& action, const Json& argument = {}) {
        Call("NetworkProbe." + action, {{"with", argument}});
    }
    void Await(const std::string& state, const Json& value) { WaitFor("NetworkProbe." + state, value); }
    // Finds one event anywhere in the list, whereas Await on Events has to match the whole history
    // in order.
    void AwaitEvent(std::string_view event) { Do("wait", {{"what", "NetworkProbe.Events"}, {"has", event}}); }
    Json ID() { return Read("NetworkProbe.PlayerID"); }

    void Connect() {
        Act("Connect", name);
        Await("Ready", true);
    }

    // The room must exist before the level changes, hence the wait in between. On return the host
    // is in the room and stands in ProbeYard.
    void Host(const With& room = {{"name", "Den"}, {"seats", 8}}) {
        Connect();
        Act("Create", room);
        Await("InRoom", true);
        Act("ChangeLevel", "ProbeYard");
        WaitForScene("ProbeYard");
    }

    // Expects exactly one listed room, so a test with two would hang here. The scene is the one
    // the room is in now, which after a map change is no longer ProbeYard. The last wait makes
    // sure the scene's views can take calls.
    void Join(std::string_view password = "", std::string_view scene = "ProbeYard") {
        Connect();
        Await("Rooms.size", 1);
        Act("Join", password);
        WaitForScene(scene);
        WaitFor("VelmoraSyncView.isReady", true);
    }

    void Make(std::string_view object) { Act("Make", With{{"name", object}}); }
    // The target is either a name such as "Others" or a list of player IDs.
    void Send(std::string_view object, const Json& to, std::string_view note) {
        Call("ProbeNotes.Send", {{"on", object}, {"with", With{{"to", to}, {"note", note}}}});
    }
    void AwaitNotes(std::string_view object, const List& notes) {
        WaitFor("ProbeNotes.Notes", notes, {{"on", object}});
    }
    // Counts the objects of that name; a count of 0 waits until the last one is gone.
    void AwaitCount(std::string_view object, int count) {
        WaitFor("ProbeNotes", count, {{"on", object}, {"count", true}});
    }

    /// Returns once the server has handled all that this client has sent so far.
    void Settle(std::string_view object = "Gate") {
        // The mark goes out last and comes back by way of the server, so its return shows that
        // what went before has been handled. Name and counter make it unique ("mark Ann1", then
        // "mark Ann2"), so an older mark cannot end the wait early. Marks are not buffered and do
        // not reach late joiners.
        const std::string mark = "mark " + name + std::to_string(++marks);
        Send(object, "AllViaServer", mark);
        Do("wait", {{"what", "ProbeNotes.Notes"}, {"on", object}, {"has", mark}});
    }

private:
    std::string name;
    int marks = 0;
};

// The server is declared before the players because they take their options from it, and it is
// destroyed after them.
class Rooms : public testing::Test {
protected:
    TestServer server;
    Player ann{server, "Ann"};
    Player bob{server, "Bob"};
};

TEST_F(Rooms, AreListedJoinedAndGuardedByPasswordAndSize) {
    bob.Connect();
    ann.Host({{"name", "Den"}, {"seats", 2}, {"password", "sesame"}});
    bob.Await("Rooms", List{"Den 1/2 locked"});

    bob.Act("Join", "guess");
    bob.Await("Events", List{"wrong password"});
    bob.Join("sesame");
    ann.Await("Players", 2);
    EXPECT_EQ(bob.Read("NetworkProbe.Ready"), false) << "the load balancer is left behind";

    Player cy(server, "Cy");
    cy.Connect();
    cy.Await("Rooms", List{"Den 2/2 locked"});
    // Sent as a bare action: Player::Join would wait for a scene that a refused client never
    // enters.
    cy.Act("Join", "sesame");
    // The answers come in the order of the IDs asked for.
    cy.Act("FindFriends", List{"id-Ann", "id-Cy", "id-Nobody"});
    cy.Await("Friends", List{"in Den", "online", "offline"});
    EXPECT_THAT(cy.Log("Start Connecting"), testing::IsEmpty()) << "a full room names no game server";

    ann.Act("Rename", "Lair");
    bob.Await("RoomName", "Lair");
    // The kick frees a seat, so the listing falls from 2/2 to 1/2. When Ann leaves too, the empty
    // room vanishes from the list.
    ann.Act("Kick", bob.ID());
    bob.AwaitEvent("left");
    cy.Await("Rooms", List{"Lair 1/2 locked"});
    ann.Act("Leave");
    cy.Await("Rooms", List{});
}

TEST_F(Rooms, EachCallTargetReachesExactlyItsRecipients) {
    Player cy(server, "Cy");
    Player dee(server, "Dee");
    ann.Host();
    for (Player* player : {&bob, &cy, &dee}) player->Join();
    bob.Make("Kite");
    // The callers and receivers need their own copy of the kite before Cy calls on it.
    for (Player* player : {&ann, &cy, &dee}) player->AwaitCount("Kite", 1);

    // Ann is the master, Bob owns the kite, Cy calls, and Dee stands by.
    const std::vector<std::pair<Json, std::string>> cases = {
        {"AllBuffered", "ABCD"},   {"All", "ABCD"},
        {"AllUnreliable", "ABCD"}, {"Others", "ABD"},
        {"OthersBuffered", "ABD"}, {"OthersUnreliable", "ABD"},
        {"MasterClient", "A"},     {"Owner", "B"},
        {"OwnerUnreliable", "B"},  {"PlayerIDs", ""},
        {List{dee.ID()}, "D"},     {List{ann.ID(), cy.ID()}, "AC"},
        {"AllViaServer", "ABCD"},
    };
    // Collects the notes due to each letter. "Others", for instance, is added for A, B and D but
    // not for the caller C, and "PlayerIDs" without a list of IDs for nobody.
    std::map<char, List> expected;
    for (const auto& [target, recipients] : cases) {
        cy.Send("Kite", target, target.Dump());
        for (char recipient : recipients) expected[recipient].emplace_back(target.Dump());
    }
    // The lists must match exactly and in order. AllViaServer comes last and reaches all four, so
    // a stray note from an earlier case would stand before it.
    ann.AwaitNotes("Kite", expected['A']);
    bob.AwaitNotes("Kite", expected['B']);
    cy.AwaitNotes("Kite", expected['C']);
    dee.AwaitNotes("Kite", expected['D']);

    // Whoever is himself the one meant runs the call once, at once.
    ann.Send("Gate", "MasterClient", "master");
    ann.Send("Gate", "Owner", "owner");
    ann.Send("Gate", "AllViaServer", "end");
    ann.AwaitNotes("Gate", {"master", "owner", "end"});
    // The closing "end" alone shows that the first two calls did not leave Ann.
    bob.AwaitNotes("Gate", {"end"});
}

TEST_F(Rooms, LateJoinerGetsBufferedStateAndNothingDestroyed) {
    ann.Host();
    ann.Make("Doomed");
    ann.Send("Doomed", "AllBuffered", "of the dead");
    ann.Settle();
    // Read while the object still lives, to show below that Kite takes over its ID. Had the server
    // kept the dead object's buffered call under that ID, Bob would find "of the dead" on the
    // kite.
    const Json reusedID = ann.Read("VelmoraSyncView.ViewID", {{"on", "Doomed"}});
    ann.Call("ProbeNotes.Destroy", {{"on", "Doomed"}});
    ann.Call("ProbeNotes.Destroy", {{"on", "Crate"}});
    ann.AwaitCount("Crate", 0);

    ann.Make("Kite");
    EXPECT_EQ(ann.Read("VelmoraSyncView.ViewID", {{"on", "Kite"}}), reusedID);
    ann.Send("Gate", "AllBuffered", "withdrawn");
    ann.Settle();
    ann.Call("ProbeNotes.RemoveRPCs", {{"on", "Gate"}});
    ann.Send("Kite", "AllBuffered", "first");
    // Not buffered, so it is missing from what Bob gets on joining, while the OthersBuffered call
    // after it is kept.
    ann.Send("Kite", "All", "passing");
    ann.Send("Kite", "OthersBuffered", "second");
    ann.Send("Gate", "AllBuffered", "open");
    ann.Settle();

    bob.Join();
    bob.AwaitNotes("Gate", {"open"});
    bob.AwaitNotes("Kite", {"first", "second"});
    bob.AwaitCount("Crate", 0);
    bob.AwaitCount("Doomed", 0);
    EXPECT_EQ(bob.Read("VelmoraSyncView.PlayerID", {{"on", "Kite/Part"}}), ann.ID());
    EXPECT_EQ(bob.Read("Transform.Position", {{"on", "Kite"}}), Json(List{1, 2, 3}));
}

TEST_F(Rooms, MapChangeLeavesTheOldMapsObjectsBehind) {
    ann.Host();
    bob.Join();
    bob.Make("Kite");
    ann.AwaitCount("Kite", 1);
    ann.Act("ChangeLevel", "ProbeCellar");
    bob.WaitForScene("ProbeCellar");
    bob.Make("Lamp");
    bob.Send("Hatch", "AllBuffered", "shut");
    // Once this note has reached Ann, the server has the lamp and the call, and Cy can join.
    ann.AwaitNotes("Hatch", {"shut"});

    Player cy(server, "Cy");
    cy.Join("", "ProbeCellar");
    cy.AwaitNotes("Hatch", {"shut"});
    cy.AwaitCount("Lamp", 1);
    // Checked after the lamp has arrived; before that, a count of 0 would prove nothing.
    cy.AwaitCount("Kite", 0);
}

TEST_F(Rooms, AnotherPlayerTakesOverFromAKilledMaster) {
    ann.Host();
    ann.Make("Kite");
    // With "scene" set the object belongs to the room and outlives Ann, unlike her kite.
    ann.Act("Make", With{{"name", "Rules"}, {"scene", true}});
    ann.Send("Rules", "AllBuffered", "round 1");
    bob.Join();
    bob.AwaitNotes("Rules", {"round 1"});

    ann.Kill();
    bob.Await("Events", List{"joined", "master Bob", "gone Ann"});
    bob.AwaitCount("Kite", 0);
    for (const char* object : {"Rules", "Gate"})
        EXPECT_EQ(bob.Read("VelmoraSyncView.IsMine", {{"on", object}}), true) << object;

    Player cy(server, "Cy");
    cy.Join();
    cy.AwaitNotes("Rules", {"round 1"});
    cy.AwaitCount("Kite", 0);
    EXPECT_EQ(cy.Read("VelmoraSyncView.PlayerID", {{"on", "Rules"}}), bob.ID());
    bob.Call("ProbeNotes.Destroy", {{"on", "Rules"}});
    cy.AwaitCount("Rules", 0);
}

TEST_F(Rooms, JoiningWorksAgainAfterTheLinkEndsWhileHandlingIsOff) {
    ann.Host();
    bob.Join();
    // From here Bob handles no messages, so the kite and its note reach him unhandled before the
    // kick.
    bob.Act("SetHandling", false);
    ann.Make("Kite");
    ann.Send("Kite", "AllBuffered", "once");
    ann.Settle();
    ann.Act("Kick", bob.ID());
    bob.Await("Events", List{"joined", "left"});
    bob.AwaitCount("Gate", 0);
    bob.AwaitCount("Kite", 0);

    bob.Do("scene", {{"load", "Empty"}});
    bob.Join();
    // A single note and a single kite show that nothing held back from the first stay is applied
    // on top of the buffered state.
    bob.AwaitNotes("Kite", {"once"});
    bob.AwaitCount("Kite", 1);
}

TEST_F(Rooms, ADeadServerIsNoticedAndCanBeLeftAtOnce) {
    ann.Host();
    bob.Join();
    bob.Act("SetHandling", false);
    server.Kill();
    // Ann leaves of her own accord and need not wait for the dead server, so her link closes
    // locally. Bob does nothing and finds out by the timeout.
    ann.Act("Leave");
    ann.AwaitEvent("left");
    EXPECT_THAT(ann.Log("[GameServerClient] Client disconnected: ClosedLocally"), testing::SizeIs(1));
    bob.AwaitEvent("left");
    EXPECT_THAT(bob.Log("Client disconnected: Timeout"), testing::SizeIs(1));
}

TEST_F(Rooms, WrongGameKeyIsRefused) {
    Player stranger(server.Options(ProbeArguments({"--game-key", "another game"})), "Stranger");
    // Player::Connect would wait for a readiness that a refused client never reaches.
    stranger.Act("Connect", "Stranger");
    stranger.Do("wait", {{"log", "ConnectionRejected"}});
    EXPECT_EQ(stranger.Read("NetworkProbe.Ready"), false);
}

TEST(EmbeddedServer, SecondGameMeetsTheFirstAndHostsOnceItHasQuit) {
    Player first({.Arguments = ProbeArguments()}, "First");
    // The port is what follows the last colon of the logged line. Given the same port, the second
    // game finds the first one's server instead of opening its own.
    const std::string hosting = first.Log("Hosting a server").at(0).AsString();
    Player second({.Arguments = ProbeArguments({"--port", hosting.substr(hosting.rfind(':') + 1)})}, "Second");
    first.Host();
    second.Join();

    first.Quit();
    second.AwaitEvent("left");
    // Waits for the very line the first game logged, so the second now hosts at the same address.
    second.Do("wait", {{"log", hosting}});
    second.Host();
}

} // namespace
