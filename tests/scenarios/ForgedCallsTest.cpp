// Calls in another's name, or that only the master may make, from a hostile peer in a room where the game plays.
#include "support/Floods.h"

#include <fmt/core.h>

#include <filesystem>
#include <thread>

using namespace support;

namespace {

using ForgedCalls = Scenario;

std::uint64_t IDOf(Client& client) {
    return client.Do("wait", Own({{"what", "PlayerOnServer_Main.PlayerID"}, {"above", 0}})).AsUnsigned();
}

Json U64(std::uint64_t value) {
    return With{{"ulong", value}};
}
Json Int(int value) {
    return With{{"int", value}};
}
Json Text(std::string_view value) {
    return With{{"string", value}};
}

/// The rows of the chat, shown or not.
std::string ChatRows(Client& client) {
    return client.Read("Text.Text", {{"on", "Lines/Words"}, {"all", true}, {"inactive", true}}).Dump();
}

/// Everything that Eve sent before says this arrives before it.
void SayDone(HostileRoom& room, std::string_view words) {
    room.Eve.Say(words);
    for (Client* client : {&room.Ann, &room.Bob}) client->WaitForChatLine(fmt::format("Eve: {}", words));
}

std::uintmax_t LogBytes(Client& client) {
    return std::filesystem::file_size(client.DataFolder() + "/velmora.log");
}

std::uintmax_t LogBytes(const GameWindow& game) {
    std::uintmax_t bytes = 0;
    for (const std::string& line : game.Log("")) bytes += line.size() + 1;
    return bytes;
}

TEST_F(ForgedCalls, AKickVotesAndAVoteScreenInAnothersNameChangeNothing) {
    HostileRoom room(*this);
    const std::uint64_t ann = IDOf(room.Ann), bob = IDOf(room.Bob);
    Client& eve = room.Eve;
    const auto forge = [&](std::string_view what, std::string_view method, Json::Array with, Json to = "Others") {
        eve.Do("forge", {{"what", what}, {"method", method}, {"with", with}, {"to", to}, {"as", ann}});
    };
    forge("VoteKickController", "syncKick", {}, bob);
    forge("VoteKickController", "syncVoteKick", {U64(ann), U64(bob)});
    forge("VoteKickController", "syncVoteKick", {U64(bob), U64(bob)});
    forge("MapChanger", "SyncPlayerRTVVote", {U64(ann)});
    forge("MapChanger", "SyncPlayerRTVVote", {U64(bob)});
    forge("MapChanger", "SyncMapChangeStart", {With{{"strings", Json::Array{"Village"}}}});
    forge("MapChanger", "SyncVote", {Int(0), Int(1), U64(ann)});
    forge("ChatControl", "SetMute", {With{{"bool", true}}});
    SayDone(room, "that was all");

    for (Client* client : {&room.Ann, &room.Bob}) {
        EXPECT_TRUE(client->Read("Virtual.onServer").AsBool());
        EXPECT_FALSE(client->Read("MapChanger.MapChangeInProgress").AsBool()) << "a vote screen opened";
        EXPECT_EQ(client->Read("MapChanger.PlayersVoted"), Json::Array());
        EXPECT_FALSE(client->Read("ChatControl.MuteActive").AsBool());
        EXPECT_EQ(ChatRows(*client).find("wants to kick"), std::string::npos) << "a kick vote was counted";
    }
    EXPECT_EQ(room.Bob.Read("MainModeLoad.PlayersOnServer.size").AsInt(), 4);
    EXPECT_TRUE(room.Game.WaitForLog("is not for player")) << "the game took what Eve sent";
    EXPECT_TRUE(room.Game.Log("KickedFromServer").empty());
    room.ExpectPlayToGoOn();
}

TEST_F(ForgedCalls, MapPicksInAnothersNameCountForNobody) {
    Client& ann = Host("Ann", "FFA");
    Client& bob = Join("Bob");
    Client& eve = Join("Eve");
    eve.WaitFor("MainModeLoad.SyncAllWeAreReady", true);
    // A vote that lasts long enough to look at.
    ann.Do("speed", {{"factor", 0.05}});
    ann.Call("MapChanger.StartMapChange");
    for (Client* client : {&ann, &bob, &eve}) client->WaitFor("MapChanger.MapChangeInProgress", true);
    const std::uint64_t annID = IDOf(ann), bobID = IDOf(bob);
    const auto pick = [&](std::string_view method, Json::Array with) {
        eve.Do("forge", {{"what", "MapChanger"}, {"method", method}, {"with", with}, {"to", "All"}});
    };
    pick("SyncVote", {Int(0), Int(1), U64(annID)});
    pick("SyncVote", {Int(1), Int(1), U64(bobID)});
    pick("SyncVoters", {Int(2), With{{"ulongs", Json::Array{annID, bobID}}}});
    eve.Say("that was all");
    for (Client* client : {&ann, &bob}) {
        client->WaitForChatLine("Eve: that was all");
        for (const char* slot : {"Slot0/Votes", "Slot1/Votes", "Slot2/Votes"})
            EXPECT_EQ(client->Read("Text.Text", {{"on", slot}}).AsString(), "0") << slot;
    }
}

TEST_F(ForgedCalls, LinesInAnothersNameOrAsTheGamesOwnLeaveHonestLinesReadable) {
    HostileRoom room(*this);
    const std::uint64_t bob = IDOf(room.Bob);
    Client& eve = room.Eve;
    eve.Do("forge", {{"what", "ChatControl"},
                     {"method", "NewGamemodeMessage"},
                     {"with", Json::Array{Text("forged words"), U64(bob)}},
                     {"count", 50}});
    // Bob's own line shows at once, whatever was said in his name.
    const double delay = room.ChatDelay("my own words");
    RecordProperty("chatDelaySeconds", fmt::format("{:.2f}", delay));
    EXPECT_LT(delay, 3);
    for (Client* client : {&room.Ann, &room.Bob})
        EXPECT_EQ(ChatRows(*client).find("forged words"), std::string::npos) << "a line in Bob's name showed";

    // System lines at 1,200 a second, for 25 seconds, and Bob speaks while they come.
    std::thread flood([&] {
        eve.Do("forge", {{"what", "ChatControl"},
                         {"method", "NewMessage"},
                         {"with", Json::Array{Text(" "), Text("server restarts"), U64(0), With{{"bool", false}}}},
                         {"to", "All"},
                         {"count", 30'000},
                         {"perFrame", 40}});
    });
    room.Ann.WaitForChatLine("Eve: server restarts");
    room.Bob.Say("still readable");
    room.Ann.WaitForChatLine("Bob: still readable");
    room.Ann.Do("wait", {{"seconds", 10}});
    EXPECT_NE(ChatRows(room.Ann).find("still readable"), std::string::npos) << "pushed out before anyone read it";
    flood.join();
    // A system line from another was his own words.
    for (Client* client : {&room.Ann, &room.Bob})
        EXPECT_EQ(ChatRows(*client).find("\"server restarts"), std::string::npos) << "shown as the game's own";
    room.ExpectPlayToGoOn();
}

TEST_F(ForgedCalls, BadCallsGrowNoLogByMoreThanAFewKilobytes) {
    HostileRoom room(*this);
    const std::uint64_t bob = IDOf(room.Bob);
    const std::uintmax_t ann = LogBytes(room.Ann), bobs = LogBytes(room.Bob), game = LogBytes(room.Game);
    Client& eve = room.Eve;
    // As many values as a call carries, each of a type whose name is long: the reason that the
    // first drop gives must stay short.
    Json::Array many;
    for (int value = 0; value < 250; ++value) many.push_back(Text("x"));
    eve.Do("forge", {{"what", "ChatControl"}, {"method", "NewGamemodeMessage"}, {"with", many}, {"count", 300}});
    // Without data, with the wrong types, not hers to make, and in another's name, each from a name of her choice.
    for (std::uint64_t as = 1; as <= 3; ++as) {
        eve.Do("forge",
               {{"what", "ChatControl"}, {"method", "TeamMessage"}, {"data", "none"}, {"count", 2500}, {"as", as}});
        eve.Do("forge", {{"what", "ChatControl"},
                         {"method", "NewGamemodeMessage"},
                         {"with", Json::Array{Int(1)}},
                         {"count", 2500},
                         {"as", as}});
        eve.Do("forge", {{"what", "Gamemode_Main"},
                         {"class", "Gamemode_Main"},
                         {"method", "syncRBCM"},
                         {"with", Json::Array{Int(0)}},
                         {"count", 2500},
                         {"as", as}});
        eve.Do("forge", {{"what", "MapChanger"},
                         {"method", "SyncVote"},
                         {"with", Json::Array{Int(0), Int(1), U64(bob)}},
                         {"count", 2500},
                         {"as", as}});
    }
    SayDone(room, "that was all");
    room.Game.WaitForLog("Eve: that was all");
    const std::uintmax_t annGrowth = LogBytes(room.Ann) - ann, bobGrowth = LogBytes(room.Bob) - bobs;
    const std::uintmax_t gameGrowth = LogBytes(room.Game) - game;
    RecordProperty("logGrowthBytes", fmt::format("Ann {}, Bob {}, game {}", annGrowth, bobGrowth, gameGrowth));
    for (const std::uintmax_t growth : {annGrowth, bobGrowth, gameGrowth}) EXPECT_LT(growth, 8 << 10);
    room.ExpectPlayToGoOn();
}

TEST_F(ForgedCalls, TheMastersVoteTimerCountsDownOnItsOwnScreen) {
    Client& ann = Host("Ann", "FFA");
    Client& bob = Join("Bob");
    bob.WaitFor("MainModeLoad.SyncAllWeAreReady", true);
    ann.Call("MapChanger.StartMapChange");
    for (Client* client : {&ann, &bob}) client->WaitFor("MapChanger.MapChangeInProgress", true);
    for (const char* seconds : {"8", "5", "2"})
        for (Client* client : {&ann, &bob})
            client->WaitFor("Text.Text", seconds, {{"on", "SecondsLeft"}, {"inactive", true}});
}

TEST_F(ForgedCalls, ALateJoinerAfterAMasterSwitchTakesTheOldMastersKeptCalls) {
    Client& ann = Host("Ann", "FFA");
    Client& bob = Join("Bob");
    ann.WaitFor("Gamemode_Main.RoundInProgress", true);
    const Json rounds = ann.Read("Gamemode_Main.RoundsOnMap");
    bob.WaitFor("Gamemode_Main.RoundsOnMap", rounds);
    // The new master starts the vote for the next map; it runs slowly enough for a joiner to see this one.
    bob.Do("speed", {{"factor", 0.05}});
    ann.Quit();
    bob.WaitFor("Virtual.isServer", true);
    Client& dee = Join("Dee");
    dee.WaitFor("MainModeLoad.SyncAllWeAreReady", true);
    EXPECT_EQ(dee.Read("Gamemode_Main.RoundsOnMap"), rounds) << "Ann's count of the rounds was dropped";
    EXPECT_TRUE(dee.Log("is not for player").empty());
}

TEST_F(ForgedCalls, ObjectsChargedToAnotherPushOutNoneOfHisKeptCalls) {
    // A mode that keeps the score from round to round.
    Client& ann = Host("Ann", "Mafia");
    Client& bob = Join("Bob");
    Client& eve = Join("Eve");
    ann.WaitFor("Gamemode_Main.RoundInProgress", true);
    bob.Call("PlayerOnServer_Main.AddScore", Of(bob, {{"with", 7}}));
    ann.WaitFor("PlayerOnServer_Main.Score", 7, Of(bob));
    // Nearly what the room keeps of one player, in objects in Bob's name; then small ones, each of which would push out
    // his oldest kept calls.
    const std::uint64_t bobID = IDOf(bob);
    eve.Do("charge", {{"as", bobID}, {"count", 34}, {"size", 30'000}, {"perFrame", 2}});
    eve.Do("charge", {{"as", bobID}, {"count", 300}, {"size", 100}});
    eve.Say("that was all");
    ann.WaitForChatLine("Eve: that was all");
    Client& dee = Join("Dee");
    dee.WaitFor("MainModeLoad.PlayersOnServer.size", 4);
    // Bob's kept score would have made way for Eve's objects.
    dee.WaitFor("PlayerOnServer_Main.Score", 7, Of(bob, {{"timeout", 30}}));
}

} // namespace
