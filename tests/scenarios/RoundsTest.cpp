/*
 * Plays rounds of the game with one to four clients and checks teams, scores, chat, votes and
 * menus as the players see them. One client hosts and acts as master, the others join, and a
 * change made on one is awaited on another, since every client holds its own copy of the match.
 * The fixture speeds the game up, and tests that depend on real timing set the pace back. Content
 * overrides come before the host starts, so that it loads the changed game mode.
 */
#include "support/Scenario.h"

#include <set>

using namespace support;
using testing::HasSubstr;
using testing::Not;
using testing::UnorderedElementsAre;

namespace {

// Each client fills its own list of records as the match reaches it, so wait on the client that is
// about to be used.
void WaitForRecords(Client& client, int count) {
    client.WaitFor("MainModeLoad.PlayersOnServer.size", count);
}

/// The clock follows the server's, which no test speeds up.
void RunOutTheClock(Client& client) {
    // A round's clock starts below five minutes, so taking off 1000 seconds passes the end
    // whatever is left.
    client.Call("TimeUpdater.AddTime", {{"with", -1000}});
}

class Rounds : public Scenario {
protected:
    Rounds() { SetSpeed(3); }

    /// Three players in a Mafia round whose preparation is over.
    void StartMafia() {
        // Ann hosts and thereby is the master. Alone she is too few for a round, which leaves time
        // to shorten the preparation before the others come and it starts.
        ann = &Host("Ann", "Mafia");
        ann->WaitForChatLine("Waiting for more players: ");
        EXPECT_EQ(ann->Read("Gamemode_Main.RoundInProgress"), false);
        ann->Write("Gamemode_Main.RoundPrepareTime", 1);
        bob = &Join("Bob");
        cy = &Join("Cy");
        // The end of the preparation reaches the clients separately, so a test may go on only when
        // all of them have seen it.
        for (Client& client : clients) client.WaitFor("Gamemode_Main.RoundPrepareEnded", true);
    }

    // These point at clients the base fixture hands out and stay in use while more join.
    Client *ann = nullptr, *bob = nullptr, *cy = nullptr;
};

} // namespace

TEST_F(Rounds, ATimeOutPaysTheWinnersAndTheNextRoundStarts) {
    StartMafia();
    // Three players make two innocents (team 0) and one traitor (team 1); who gets which role is
    // open, so the order is not compared.
    EXPECT_THAT(cy->Read("PlayerOnServer_Main.TeamID", Every()).Items(), UnorderedElementsAre(0, 0, 1));
    // Each character began on a point of its own.
    cy->WaitFor("PlayerHealth", 3, {{"count", true}});
    const Json::Array starts = cy->Read("Transform.Position", Where({{"PlayerHealth", true}}, Every())).Items();
    ASSERT_EQ(starts.size(), 3u);
    // The set drops equal positions, so two characters on one point would leave 2.
    EXPECT_EQ(std::set<std::string>({starts[0].Dump(), starts[1].Dump(), starts[2].Dump()}).size(), 3u);
    cy->Do("wait", {{"what", "Text.Text"}, {"on", "TimeLeft"}, {"has", "4:"}});
    // Bob's role differs from run to run, and the reward checked below depends on it: 50 coins if
    // he is among the winning innocents, 10 if he is the losing traitor.
    const bool innocent = bob->Read("PlayerOnServer_Main.TeamID", Own()) == 0;
    bob->WaitFor("Text.Text", innocent ? "Innocent" : "Traitor", {{"on", "RoleName"}});
    const int coins = bob->Coins();

    bob->Press("Q");
    cy->WaitFor("ClearEndRound", 1, {{"count", true}});
    // Counted after the object from Bob's key press has reached Cy, so that it is included. The
    // end of the round clears that one away and leaves one item fewer.
    const int items = cy->Count("ItemDataBase");

    RunOutTheClock(*cy);
    cy->WaitFor("ItemDataBase", items - 1, {{"count", true}});
    bob->WaitFor("Text.Text", "The innocents win", {{"on", "WinText"}});
    bob->WaitFor("SaveController.Data.Profile._SilverCoins", coins + (innocent ? 50 : 10));
    for (Client& client : clients) {
        // The first round on a map reads 5, so 4 means that the next one has begun.
        client.WaitFor("Gamemode_Main.RoundsOnMap", 4);
        client.WaitFor("PlayerOnServer_Main.PlayerAlive", Json::Array{true, true, true}, Every());
        client.WaitFor("PlayerHealth", 3, {{"count", true}});
    }
}

TEST_F(Rounds, TheLastTeamAliveWinsAndTheDeadTalkAmongThemselves) {
    StartMafia();
    std::vector<Client*> innocents;
    Client* traitor = nullptr;
    // The chosen branch yields the slot to fill: a new entry at the end of the list for an
    // innocent, or the traitor pointer. The other branch is not evaluated, so the list does not
    // grow for the traitor.
    for (Client* client : {ann, bob, cy})
        (client->Read("PlayerOnServer_Main.TeamID", Own()) == 0 ? innocents.emplace_back() : traitor) = client;
    ASSERT_EQ(innocents.size(), 2u);
    // Waits until the client knows of its own death, since what it says next must count as said by
    // the dead.
    const auto die = [](Client& client) {
        client.Call("PlayerOnServer_Main.KillMyPlayer", Own());
        client.WaitFor("PlayerOnServer_Main.PlayerAlive", false, Own());
    };

    die(*innocents[0]);
    innocents[0]->Say("it was them");
    innocents[0]->WaitForChatLine("it was them");
    // A leading dot keeps the line within the team and is cut off before it shows.
    traitor->Say(".our secret");
    traitor->WaitForChatLine(": our secret");
    // The public line is said last. Once the living innocent has it, a private line that had
    // wrongly reached him would be there as well.
    traitor->Say("all is well");
    innocents[1]->WaitForChatLine(": all is well");
    // Inactive rows are read too, as a line that has faded from view would still have been heard.
    const std::string heard =
        innocents[1]->Read("Text.Text", {{"on", "Lines/Words"}, {"all", true}, {"inactive", true}}).Dump();
    EXPECT_THAT(heard, Not(testing::AnyOf(testing::HasSubstr("it was them"), testing::HasSubstr("our secret"))));

    die(*innocents[1]);
    traitor->WaitFor("Text.Text", "The traitors win", {{"on", "WinText"}});
}

TEST_F(Rounds, AMajorityAsksForAVoteAndEveryoneMovesToItsWinner) {
    StartMafia();
    bob->Say("/rtv");
    cy->WaitForChatLine("Bob wants a new map");
    // Capitals make no difference to the command, and a second request by the same player does not
    // count.
    bob->Say("/RTV");
    bob->WaitForChatLine("You have already asked");
    EXPECT_EQ(ann->Read("Gamemode_Main.RoundsOnMap"), 5);
    // Cy asks through the menu instead of the chat. With Bob that makes two of three, a majority.
    cy->Press("Escape");
    cy->Click("ChangeMap");
    bob->WaitForChatLine("The map changes after this round");
    // A vote after the decision says it no second time.
    ann->Say("/rtv");
    const Json::Array lines =
        ann->Read("Text.Text", {{"on", "Lines/Words"}, {"all", true}, {"inactive", true}}).Items();
    EXPECT_EQ(std::ranges::count_if(
                  lines, [](const Json& line) { return line.AsString().find("after this") != std::string::npos; }),
              1);

    RunOutTheClock(*ann);
    ann->WaitFor("Gamemode_Main.RoundInProgress", false);
    // The master counts down, so its pace leaves the others time to vote.
    ann->Do("speed", {{"factor", 1.5}});
    // Bob's vote for Slot2 stands, so his click on Slot1 counts for nothing and Slot2 shows 1.
    // Clicking Slot2 again takes the vote back: Slot2 falls to 0, and the 1 on Slot1 is Cy's
    // alone.
    bob->Click("Slot2");
    bob->Click("Slot1");
    cy->Click("Slot1");
    cy->WaitFor("Text.Text", "1", {{"on", "Slot2/Votes"}});
    bob->Click("Slot2");
    cy->WaitFor("Text.Text", "0", {{"on", "Slot2/Votes"}});
    EXPECT_EQ(cy->Read("Text.Text", {{"on", "Slot1/Votes"}}), "1");
    SetSpeed(3);
    for (Client& client : clients) client.WaitForScene("Harbour");
    for (Client& client : clients) client.WaitFor("Gamemode_Main.RoundInProgress", true);
    // Dee joins after the move and has to arrive on the new map with a record of all four players.
    WaitForRecords(Join("Dee"), 4);
    clients.back().WaitForScene("Harbour");
}

TEST_F(Rounds, TheNumberOfPlayersAwaitedGoesWhenTheRoundStarts) {
    StartMafia();
    // Opening the chat shows the rows that hold messages, so a leftover waiting line would be
    // visible now.
    ann->Press("Return");
    ann->WaitFor("ChatControl.Opened", true);
    EXPECT_THAT(ann->Read("Text.Text", {{"on", "Lines/Words"}, {"all", true}}).Dump(), Not(HasSubstr("Waiting")));
}

TEST_F(Rounds, ALateJoinerSeesTheSameTeamsScoresAndClock) {
    StartMafia();
    bob->Call("PlayerOnServer_Main.AddScore", Of(*cy, {{"with", 7}}));
    bob->Call("TimeUpdater.AddTime", {{"with", 100}});
    // The clock started below 300, so a higher value shows that Bob's 100 seconds have reached
    // Ann.
    ann->Do("wait", {{"what", "TimeUpdater.LastTimeInSeconds"}, {"above", 300}});

    Client& dee = Join("Dee");
    WaitForRecords(dee, 4);
    // Compares the moment the round ends, not the time left, which would run on between the two
    // reads.
    dee.WaitFor("TimeUpdater.RoundEndTime", ann->Read("TimeUpdater.RoundEndTime"));
    for (Client* player : {ann, bob, cy}) {
        dee.WaitFor("PlayerOnServer_Main.TeamID", ann->Read("PlayerOnServer_Main.TeamID", Of(*player)), Of(*player));
        dee.WaitFor("PlayerOnServer_Main.PlayerAlive", true, Of(*player));
    }
    bob->WaitForChatLine("Dee joined");
    for (Client* player : {ann, bob, cy}) {
        EXPECT_THAT(player->Log("OnPlayerConnected Dee"), testing::SizeIs(1));
        EXPECT_THAT(player->Do("log", {{"level", "Error"}, {"has", "OnPlayerConnected"}}).Items(), testing::IsEmpty())
            << "an honest join is no error";
    }

    dee.Hold("Tab");
    dee.WaitFor("Text.Text", "Cy", {{"on", "Rows/Name"}});
    EXPECT_EQ(dee.Read("Text.Text", {{"on", "Rows/Score"}}), "7");
    dee.Click("Befriend");
    dee.Click("AddFriend/Yes");
    dee.WaitFor("SaveController.Data.FriendsHander.Friends.0.Name", "Cy");
    // The friend is saved by now, so a second try brings up the notice.
    dee.Click("Befriend");
    dee.WaitForObject("AlreadyFriend");
}

TEST_F(Rounds, TheRestCarryOnWhenTheMasterIsKilled) {
    StartMafia();
    ann->Kill();
    SetSpeed(3);
    for (Client* client : {bob, cy}) client->WaitForObject("VoteScreen");
    cy->WaitForChatLine("Ann left");
    for (Client* client : {bob, cy}) {
        client->WaitFor("MapChanger.MapChangeInProgress", false);
        WaitForRecords(*client, 2);
        // Two players remain, one short of the three a Mafia round was started with.
        client->WaitForChatLine("Waiting for more players: 1");
    }
}

TEST_F(Rounds, ALonePlayerWinsFreeForAllAndLeavesForTheMenu) {
    ann = &Host("Ann", "FFA");
    ann->WaitFor("Gamemode_Main.RoundInProgress", true);
    ann->WaitFor("PlayerOnServer_Main.PlayerAlive", true);
    // Ten kills reach the limit of ten and win the round. The counter read further down is back at
    // 0/10, so the kills do not carry over.
    ann->Call("PlayerOnServer_Main.AddKill", {{"with", 10}});
    ann->WaitFor("Text.Text", "Ann", {{"on", "WinText"}});
    ann->WaitFor("Text.Text", "25", {{"on", "Rewards/Coins"}});
    ann->WaitFor("Text.Text", "0/10", {{"on", "KillCounter/Kills"}});

    ann->Press("Escape");
    ann->Click("Leave");
    ann->Click("LeaveQuestion/Yes");
    ann->WaitForScene("Menu");
}

TEST_F(Rounds, ALonePlayerTurnsZombieAndSoEndsTheRound) {
    // The mode starts with one player and a preparation of one second. When its only human turns
    // zombie no human is left, so the zombies win; their victory text is the key that reads "The
    // traitors win".
    OverrideContent("prefabs/Gamemode_FFA.json", R"({"extends": "GamemodeBase",
        "CheckVictory_ZombieMode": {"replaces": "CheckVictoryBase"},
        "Gamemode_ZombieMode": {"replaces": "Gamemode_Main", "MinimalPlayersForThisGamemode": 1,
                                "NeedRoundPrepare": true, "RoundPrepareTime": 1, "Teams": [
            {"Name": "Human", "isPriority": true, "PlayerResource": "PlayerBase"},
            {"Name": "Zombie", "isPriority": true, "VictoryText": "role.traitorsWin"}]}})");
    ann = &Host("Ann", "FFA");
    ann->WaitFor("Text.Text", "The traitors win", {{"on", "WinText"}});
    // Team IDs follow the order of the list above, so 1 is the zombie team.
    EXPECT_EQ(ann->Read("PlayerOnServer_Main.TeamID"), 1);
}

TEST_F(Rounds, PlayersChooseTeamsAndRespawnWhereTheModeAllowsIt) {
    OverrideContent("prefabs/Gamemode_FFA.json", R"({"extends": "GamemodeBase",
        "Gamemode_Main": {"RequiredTeamSelect": true, "RequiredTeamBalance": true, "ReGenerateTeamsOnRound": false,
                          "MinimalPlayersForThisGamemode": 2, "ReSpawnEnabled": true, "EnableDamageInRoundPrepare": true, "Teams": [
            {"Name": "Blue", "isPriority": true, "PersentOfAll": 0.5, "PlayerResource": "PlayerBase"},
            {"Name": "Red", "isPriority": true, "PersentOfAll": 0.5, "PlayerResource": "PlayerBase"}]},
        "children": [{"extends": "TeamChoice"}]})");
    ann = &Host("Ann", "FFA");
    // The slots count from 0, so Team1 is Red.
    ann->Click("Team1");
    bob = &Join("Bob");
    bob->WaitFor("Text.Text", "1/12", {{"on", "Team1/Members"}});
    EXPECT_EQ(bob->Read("Text.Text", {{"on", "Team0/Members"}}), "0/12");
    // Both players in Red would make 2 against 0, which the balance does not allow, so Bob ends up
    // in team 0, Blue.
    bob->Click("Team1");
    bob->WaitForChatLine("You were moved");
    ann->WaitFor("PlayerOnServer_Main.PlayerAlive", true, Of(*bob));
    EXPECT_EQ(ann->Read("PlayerOnServer_Main.TeamID", Of(*bob)), 0);

    bob->WaitForObject("Respawn");
    // Bob dies by his own key. His death is counted first, and only then is he awaited alive
    // again, so the wait cannot be met by his earlier life.
    bob->Press("K");
    ann->WaitFor("PlayerOnServer_Main.Deaths", 1, Of(*bob));
    ann->WaitFor("PlayerOnServer_Main.PlayerAlive", true, Of(*bob));
    bob->Press("Escape");
    // Asking for another team takes Bob out of play; he counts as dead until he picks one.
    bob->Click("ChangeTeam");
    bob->WaitForObject("Teams");
    ann->WaitFor("PlayerOnServer_Main.PlayerAlive", false, Of(*bob));
    // The choice stays until a team is taken; Escape opens the menu over it, and a leave stays in reach.
    bob->Press("Escape");
    bob->WaitFor("CurrentMenu.theMenu", "Menu");
    EXPECT_TRUE(bob->Shows("Teams"));
    EXPECT_TRUE(bob->Shows("Pause"));
}

TEST_F(Rounds, ATimeOutThatNobodyWinsShowsNoPanelAndStillEndsTheRound) {
    // The long times keep the ended round on hold, so that neither a new round nor a panel closing
    // by itself can hide what is checked. The plain victory check names no winner.
    OverrideContent("prefabs/Gamemode_FFA.json", R"({"extends": "GamemodeBase",
        "FFA_ShowVictory": {"replaces": "ShowVictoryBase", "ShowTime": 1000},
        "CheckVictoryFFA": {"replaces": "CheckVictoryBase"},
        "Gamemode_Main": {"MinimalPlayersForThisGamemode": 1, "TimeBeforeNextRound": 1000,
                          "Teams": [{"Name": "All", "isPriority": true, "PlayerResource": "PlayerBase"}]}})");
    ann = &Host("Ann", "FFA");
    ann->WaitFor("Gamemode_Main.RoundInProgress", true);
    RunOutTheClock(*ann);
    ann->WaitFor("Gamemode_Main.RoundInProgress", false);
    // The log shows that the victory step has run once, so the missing text is not merely late.
    EXPECT_EQ(ann->Log("Victory show").size(), 1u);
    EXPECT_EQ(ann->Count("Text", {{"on", "WinText"}}), 0);
}

TEST_F(Rounds, EscapeDropsADraftOrAQuestionAndNothingMore) {
    ann = &Host("Ann", "FFA");
    ann->WaitFor("PlayerOnServer_Main.PlayerAlive", true);
    ann->Press("Return");
    ann->Type("never mind");
    ann->Press("Escape");
    ann->WaitFor("ChatControl.Opened", false);
    // Escape has closed the chat and gone no further; otherwise the pause menu would be open.
    EXPECT_EQ(ann->Read("CurrentMenu.theMenu"), "Game");
    // A draft that was only hidden would turn up in front of this line.
    ann->Say("hello");
    ann->WaitForChatLine("Ann: hello");
    EXPECT_THAT(ann->Read("Text.Text", {{"on", "Lines/Words"}, {"all", true}, {"inactive", true}}).Dump(),
                Not(testing::HasSubstr("never mind")));

    ann->Press("Escape");
    ann->Click("Leave");
    ann->WaitForObject("LeaveQuestion");
    ann->Press("Escape");
    // The question is gone, yet the menu beneath it stays open and takes another click to leave.
    ann->WaitFor("Transform", 0, {{"on", "LeaveQuestion"}, {"count", true}});
    EXPECT_EQ(ann->Read("CurrentMenu.theMenu"), "Menu");
    ann->Click("Resume");
    ann->WaitFor("CurrentMenu.theMenu", "Game");
}

TEST_F(Rounds, WhatFollowsReturnWithinOneFrameIsTyped) {
    ann = &Host("Ann", "FFA");
    // The view has to be known before the keys are sent, or a switch by V could not be told from
    // the start value.
    ann->WaitFor("PersonController.CurrentPerson", 0, Own());
    // A slow frame holds a quick hand's whole line, whose V switches no camera.
    ann->Do("burst", {{"keys", Json::Array{"Return", "V", "ery quick", "Return"}}});
    ann->WaitForChatLine("Ann: very quick");
    EXPECT_EQ(ann->Read("PersonController.CurrentPerson", Own()), 0);
    EXPECT_FALSE(ann->Read("ChatControl.Opened").AsBool());
}

TEST_F(Rounds, ALineSaidOnJoiningGoesOnceTheMatchKnowsThePlayer) {
    ann = &Host("Ann", "FFA");
    bob = &Join("Bob");
    // At once on the map: the match has no record of him yet.
    bob->Say("made it");
    ann->WaitForChatLine("Bob: made it");
    bob->WaitForChatLine("Bob: made it");
    // An empty field shows that the line went out and is not still waiting as a draft.
    EXPECT_EQ(bob->Read("InputField.Text", {{"on", "ChatField"}, {"inactive", true}}), "");
}

TEST_F(Rounds, AMuteSilencesLateJoinersTooAndKeepsWhatTheyTyped) {
    ann = &Host("Ann", "FFA");
    bob = &Join("Bob");
    bob->WaitFor("Gamemode_Main.RoundInProgress", true);
    // The master times the mute.
    ann->Do("speed", {{"factor", 0.5}});
    // Bob starts the mute though Ann is the master, so it has to pass through her to reach a
    // player who joins later.
    bob->Call("ChatControl.MuteCommuticate");
    ann->WaitFor("ChatControl.MuteActive", true);
    cy = &Join("Cy");
    cy->WaitForObject("ChatPanel/Muted");
    WaitForRecords(*cy, 3);
    cy->Say("let me speak");
    // The refused line stays in the field, so a single Return sends it further down without typing
    // it again.
    EXPECT_EQ(cy->Read("InputField.Text", {{"on", "ChatField"}, {"inactive", true}}), "let me speak");

    ann->Do("speed", {{"factor", 10}});
    cy->WaitFor("ChatControl.MuteActive", false);
    cy->Press("Return");
    bob->WaitForChatLine("Cy: let me speak");
}

TEST_F(Rounds, AVoteThatArrivesAfterTheChoiceChangesNoCount) {
    SetSpeed(1);
    ann = &Host("Ann", "Mafia");
    // Bob signs in without joining, so that his link is already slow when he enters the room.
    bob = &SignIn("Bob");
    // Bob hears the countdown late, so his vote in its last second reaches the master after it has chosen.
    bob->Do("link", {{"latency", Json::Array{2500, 2500}}});
    bob->Do("join", {{"timeout", 120}});
    WaitForRecords(*ann, 2);
    WaitForRecords(*bob, 2);

    ann->Call("MapChanger.StartMapChange");
    ann->Click("Slot0");
    bob->WaitFor("Text.Text", "1", {{"on", "Slot0/Votes"}, {"timeout", 60}});
    // What Bob sees is behind the master's countdown, and his vote needs time for the way back, so
    // it arrives when the choice is made.
    bob->WaitFor("Text.Text", "1", {{"on", "SecondsLeft"}});
    bob->Click("Slot1");
    ann->WaitFor("MapChanger.VictoryMap", 0);
    for (Client* client : {ann, bob}) {
        client->WaitFor("MapChanger.VictoryMap", 0);
        // Bob's own screen must not keep his late vote either; Slot1 shows 0 on both sides.
        client->WaitFor("Text.Text", "0", {{"on", "Slot1/Votes"}});
        EXPECT_EQ(client->Read("Text.Text", {{"on", "Slot0/Votes"}}), "1");
    }
    // Bob never clicked Slot2, so its dead button shows that voting is closed as a whole and not
    // just for the slot he chose.
    EXPECT_FALSE(bob->Read("Button.Interactable", {{"on", "Slot2"}}).AsBool());
    // Then the room moves on to the winner, and Bob with it.
    for (Client* client : {ann, bob}) client->WaitFor("MapChanger.MapChangeInProgress", false, {{"timeout", 60}});
}

TEST_F(Rounds, TheVotePageAllocatesNothingInAFrameOnceTheVotesShow) {
    SetSpeed(1);
    ann = &Host("Ann", "FFA");
    bob = &Join("Bob");
    WaitForRecords(*bob, 2);
    ann->Call("MapChanger.StartMapChange");
    ann->Click("Slot0");
    bob->Click("Slot1");
    // Both votes are on screen before the measuring starts, so the work of showing them is not
    // counted.
    for (const char* slot : {"Slot0/Votes", "Slot1/Votes"}) bob->WaitFor("Text.Text", "1", {{"on", slot}});
    // The countdown's call each second is the only thing that comes in, so most frames are steady.
    EXPECT_EQ(bob->Do("frames", {{"count", 30}})["allocationsMedian"], 0);
    for (Client* client : {ann, bob}) client->WaitFor("MapChanger.MapChangeInProgress", false, {{"timeout", 60}});
}

TEST_F(Rounds, ChatRowsComeFromAPoolThatGrowsByTwo) {
    ann = &Host("Ann", "FFA");
    // Counted with the inactive ones, the pool holds ten rows before it has to grow.
    EXPECT_EQ(ann->Count("MessageHelper", {{"inactive", true}}), 10);
    WaitForRecords(*ann, 1);
    for (int line = 1; line <= 12; ++line) ann->Say("line " + std::to_string(line));
    ann->WaitForChatLine("line 12");
    const int rows = ann->Count("MessageHelper", {{"inactive", true}});
    // Twelve lines need at least twelve rows, but other messages may take some as well, so the
    // exact number is left open. Starting from 10 and growing by two, it has to stay even.
    EXPECT_GE(rows, 12);
    EXPECT_EQ(rows % 2, 0);

    // Open, every row that holds a message shows, and the history is as tall as they are.
    ann->Press("Return");
    ann->WaitFor("ChatControl.Opened", true);
    // Without the inactive rows this counts those on show. Each is 50 high, so 12 rows make a
    // history of 600.
    const int held = ann->Count("MessageHelper");
    EXPECT_GE(held, 12);
    EXPECT_EQ(ann->Read("Rect.Size", {{"on", "History/Lines"}}).Items().at(1), 50.0 * held);
}
