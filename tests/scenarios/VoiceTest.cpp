/*
 * Plays a hum of a known pitch into each client and measures what the others hear, so that a test
 * can tell who is heard, by whom and for how long. The fixture brings three players into one room,
 * and GetReady sorts them by the number of voice rooms they listen to: two form the pair, one is
 * alone. Talk holds a key until the listeners have heard enough, and Heard asks for one talker's
 * share. GetReady must run again after a map change, since teams are dealt anew.
 */
#include "support/Scenario.h"

#include <fmt/core.h>

#include <map>

using namespace support;

namespace {

/// Three players, of whom two are in a team with a voice room of its own. Each hums a pitch of their own.
class Voice : public Scenario {
protected:
    // SignIn adds to `clients`, so the size is 1 for the first player, who hosts, and more for the
    // others, who join. It also spaces the pitches: 250, 350 and 450. The loss is given both to
    // the server and to each client's link.
    explicit Voice(int lossPercent = 0) : Scenario({"--loss", std::to_string(lossPercent)}) {
        // Written before anyone signs in. The second team's share of 0.6 makes 1.8 of three
        // players, and the tests count on two in it. Its own voice number gives that team a second
        // room, while the first team has just the global one.
        OverrideContent("prefabs/Gamemode_FFA.json", R"({"extends": "GamemodeBase", "Gamemode_Main": {
            "MapChangeType": "Immediately", "TimeBeforeNextRound": 1, "Teams": [
              {"Name": "Alone", "isPriority": true, "PlayerResource": "PlayerBase", "VoiceType": "OnlyGlobal", "UniqueTeamID": 0},
              {"Name": "Pair", "isPriority": true, "PlayerResource": "PlayerBase", "PersentOfAll": 0.6, "VoiceNumber": 1, "UniqueTeamID": 1}]}})");
        SetSpeed(4);
        for (const char* name : {"Ann", "Bob", "Cy"}) {
            Client& client = SignIn(name);
            client.Do("link", {{"loss", lossPercent}});
            client.Do(clients.size() == 1 ? "host" : "join");
            pitches[&client] = 150 + 100 * static_cast<int>(clients.size());
        }
        GetReady();
    }

    /// Waits until everyone is in the rooms of a running round, and sorts the players by team.
    void GetReady() {
        // Runs once more after a map change, when the old pairing no longer holds.
        pair.clear();
        for (Client& client : clients) {
            // Clients that have quit stay in the list and cannot be asked anything.
            if (!client.IsRunning()) continue;
            client.WaitForObject("TalkGlobal/Hold");
            client.WaitFor("CommsNetwork.Welcome", true);
            // Two rooms mean the global one and the team's; a player with the global one alone
            // belongs to nobody's pair.
            if (client.Read("VoiceComms.Listening.size") == 2)
                pair.push_back(&client);
            else
                alone = &client;
        }
        // The fast speed is for getting into the round. Voice is measured in seconds of sound, so
        // talking happens at normal speed.
        SetSpeed(1);
        ResetEars();
    }

    void ResetEars() {
        for (Client& client : clients)
            if (client.IsRunning()) client.Do("voice", {{"pitch", pitches[&client]}});
    }

    /// Holds a talk key until every listener has heard a second of the talker's own pitch.
    void Talk(Client& talker, std::string_view key, const std::vector<Client*>& listeners) {
        // Listeners are asked one after the other, and the key stays down until the last has heard
        // its second, so the first ones may hear more.
        talker.Hold(key);
        for (Client* listener : listeners) listener->Do("heard", {{"pitch", pitches[&talker]}, {"above", 1}});
        talker.Release(key);
    }

    Json Heard(Client& listener, Client& talker) {
        // With a pitch, just the sound of that talker counts; asked without one, as some tests do,
        // "heard" gives the sound of everybody together.
        return listener.Do("heard", {{"pitch", pitches[&talker]}})["seconds"];
    }

    std::map<Client*, int> pitches;
    // Pointers into `clients`, which may grow through Join while they are in use, so that
    // container must not move its elements.
    std::vector<Client*> pair;
    Client* alone = nullptr;
};

TEST_F(Voice, GlobalTalkReachesAllAndTeamTalkOnlyTheTeam) {
    ASSERT_EQ(pair.size(), 2u);
    Talk(*alone, "T", pair);
    EXPECT_EQ(alone->Do("heard")["seconds"], 0) << "nobody hears himself";
    // One client gives the moment of speaking and another the moment of hearing, so both must read
    // the same clock. The delay is printed and not judged.
    const double delay = pair[1]->Do("heard")["firstHeardAt"].AsDouble() - alone->Do("heard")["spokeAt"].AsDouble();
    fmt::print("Mouth to ear: {:.0f} ms\n", delay * 1000);

    // Held once before Talk, so that the sign for an active talker can be checked while the key is
    // surely down. Talk then releases it, and the sign must go out.
    pair[0]->Hold("H");
    pair[1]->WaitFor("VoiceChatShow.ActiveTalkers", 1);
    Talk(*pair[0], "H", {pair[1]});
    // Asked without a pitch: the lone player must have heard nothing at all, from either of the
    // pair.
    EXPECT_EQ(alone->Do("heard")["seconds"], 0);
    EXPECT_EQ(alone->Read("VoiceChatShow.ActiveTalkers"), 0);
    EXPECT_EQ(Heard(*pair[0], *pair[0]), 0);
    pair[1]->WaitFor("VoiceChatShow.ActiveTalkers", 0);
    EXPECT_EQ(alone->Read("VoiceComms.Tracked.size"), 3);
}

TEST_F(Voice, AMutedPlayerIsNotHeardThere) {
    pair[0]->Press("Escape");
    pair[0]->Click("Scores");
    const std::string name = alone->Read("Virtual.GetMyName").AsString();
    pair[0]->Do("click", {{"on", "Mute"}, {"where", With{{"PlayerlistBase.ShownName", name}}}});
    // The other of the pair listens too. As he hears a full second, the silence checked next is
    // down to the mute and not to a talker who failed to speak.
    Talk(*alone, "T", {pair[1]});
    EXPECT_EQ(pair[0]->Do("heard")["seconds"], 0);
}

TEST_F(Voice, ARoleWithoutTeamVoiceLeavesTheTeamRoom) {
    SetSpeed(4);
    for (Client* client : pair) {
        // Team 0 is the one with global voice only. After the change and a new round's start, room
        // "0", the global one, must be all that is left.
        client->Call("PlayerOnServer_Main.ChangeTeam", Own({{"with", 0}}));
        client->Call("VoiceController.OnRoundStarts", Own());
        client->WaitFor("VoiceComms.Listening", Json::Array{"0"});
    }
}

TEST_F(Voice, ResumesAfterTheMasterLeavesAndOnTheNextMap) {
    // Players are listed in the order they signed in: Ann, who hosts, then Bob and Cy. Ann's
    // leaving makes Bob the voice host.
    Client &bob = *std::next(clients.begin()), &cy = clients.back();
    clients.front().Quit();
    bob.WaitFor("CommsNetwork.Mode", "Host");
    cy.WaitFor("CommsNetwork.Welcome", true);
    cy.Do("spawn", {{"object",
                     Json::Parse(R"({"BroadcastTrigger": {"RoomName": "0"}})")}}); // The vote has taken the characters.
    bob.Do("heard", {{"pitch", pitches[&cy]}, {"above", 1}});

    // A change of master ends the map, and a third player lets the next one start.
    SetSpeed(4);
    // Waits for the change to begin and then for it to end. With the second wait alone, the test
    // could go on before the change had started.
    cy.Do("wait", {{"what", "MapChanger.MapChangeInProgress"}, {"is", true}});
    cy.Do("wait", {{"what", "MapChanger.MapChangeInProgress"}, {"is", false}, {"timeout", 60}});
    Client& dee = Join("Dee");
    // Needed before GetReady, which sets each running client's hum from this map; a missing entry
    // would come out as 0.
    pitches[&dee] = 550;
    GetReady();
    Talk(cy, "T", {&bob, &dee});
}

class VoiceOnABadLink : public Voice {
protected:
    // Ten percent loss on the server and on each client's link.
    VoiceOnABadLink() : Voice(10) {}
};

TEST_F(VoiceOnABadLink, HoldsAtTenPercentLoss) {
    Talk(*alone, "T", pair);
    const Json all = pair[0]->Do("heard")["seconds"];
    // Compares the talker's own pitch with all sound heard: of 2 seconds in total, more than 1.4
    // must be his hum.
    EXPECT_GT(Heard(*pair[0], *alone).AsDouble(), 0.7 * all.AsDouble()) << "mostly the hum, not noise";
}

} // namespace
