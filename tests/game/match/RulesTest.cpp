/*
 * Pins down the rules of a match: team sizes and draws, spawn points, balance, role colours,
 * tallies, votes, level changes, chat input, the menu state and rewards. Most are plain functions
 * called with tables of input and expected result. The others spawn a component and drive it by
 * actions, remote calls or passing time, and there the steps build on each other and cannot be
 * reordered.
 */
#include "engine/render/Picture.h"
#include "engine/ui/Text.h"
#include "game/framework/GameHelper.h"
#include "game/hud/MoneySystem_Base.h"
#include "game/hud/toggles/MatchToggles.h"
#include "game/match/CurrentMenu.h"
#include "game/match/Gamemode_Main.h"
#include "game/match/LevelChange.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/match/victory/BestPlayersData.h"
#include "game/match/vote/MapChanger.h"
#include "game/social/chat/ChatText.h"
#include "support/GameTest.h"

#include <set>

using namespace game;
using testing::ElementsAre;
using MatchRules = support::GameTest;

namespace {

// A negative maximal means no limit, whereas 0 is a real limit that keeps the team empty.
RoleInfo Team(bool priority, float share, int minimalPlayers = 0, int maximal = -1) {
    return {.TeamMaximal = maximal,
            .hasMaximal = maximal >= 0,
            .PersentOfAll = share,
            .isPriority = priority,
            .MinimalPlayersToBe = minimalPlayers};
}

} // namespace

TEST_F(MatchRules, TeamsTakeTheirSharesInOrderOfPriority) {
    // Half of 3 is 1.5 and rounds to 2, so the second team gets the one player left and the third
    // gets none.
    EXPECT_THAT(TeamSizes({Team(true, 0.5f), Team(true, 0.5f), Team(false, 0.5f)}, 3), ElementsAre(2, 1, 0));
    // The priority team is served first although it stands second: 2.5 rounds to 3 and leaves 7.
    EXPECT_THAT(TeamSizes({Team(false, 1), Team(true, 0.25f)}, 10), ElementsAre(7, 3));
    // A priority team with a share of 0 still gets one player. The sizes need not add up to the
    // number of players, here 2 of 4.
    EXPECT_THAT(TeamSizes({Team(true, 0), Team(true, 0.5f, 5), Team(false, 0.5f, 5)}, 4), ElementsAre(1, 1, 0));
    EXPECT_THAT(TeamSizes({Team(true, 1, 0, 0), Team(true, 1, 0, 2)}, 9), ElementsAre(0, 2));
}

TEST_F(MatchRules, PriorityTeamsDrawTheirPlayersFirst) {
    // The result names a team for each player in turn. A quarter of 5 rounds to 1, so team 1 draws
    // once and team 0 takes the other four.
    EXPECT_THAT(TeamDraws({Team(false, 1), Team(true, 0.25f)}, 5), ElementsAre(1, 0, 0, 0, 0));
    EXPECT_THAT(TeamDraws({Team(false, 0.25f), Team(true, 0.25f), Team(false, 0.25f), Team(true, 0.25f)}, 4),
                ElementsAre(1, 3, 0, 2));
    EXPECT_THAT(TeamDraws({Team(false, 1), Team(true, 1)}, 2), ElementsAre(1, 1));
}

TEST_F(MatchRules, ACharacterAppearsWhereNoneStands) {
    const std::vector<Vec3> points{{0, 0, 0}, {5, 0, 0}, {10, 0, 0}};
    const struct {
        std::vector<Vec3> Standing;
        std::size_t Place;
        int Round;
        std::size_t Chosen;
    } cases[] = {
        {{}, 0, 0, 0},
        {{}, 1, 0, 1},
        {{}, 2, 4, 0},
        {{{0.3f, 0, 0.3f}}, 0, 0, 1},
        {{{0, 0, 0}, {5, 0, 0.5f}}, 7, 3, 2},
        {{{0, 0, 0}, {5, 0, 0}, {10, 0, 0}}, 1, 0, 1},
        {{{1.5f, 0, 0}}, 0, 0, 0},
    };
    // The search starts at place plus round, modulo the number of points, and goes on to the next
    // free one: 7 + 3 gives point 1, which is taken, so 2 is chosen. Someone 1.5 away does not
    // block a point, and when all are taken the starting one is kept.
    for (const auto& [standing, place, round, chosen] : cases)
        EXPECT_EQ(PlayerOnServer_Main::ChooseSpawnPoint(points, standing, place, round), chosen)
            << standing.size() << " standing, place " << place;
    // Players who appear at the same moment, seeing nobody yet, part.
    std::set<std::size_t> chosen;
    // With the same round and different places, the starts are 6, 7 and 8 modulo 3, so nobody
    // shares a point.
    for (std::size_t place = 0; place < points.size(); ++place)
        chosen.insert(PlayerOnServer_Main::ChooseSpawnPoint(points, {}, place, 6));
    EXPECT_EQ(chosen.size(), points.size());
}

TEST_F(MatchRules, BalanceMovesAPlayerToTheSmallerTeam) {
    // Each row holds the wanted team, the sizes of teams 0 and 1, and the team given. A lead of
    // one is accepted at 2 against 1, but not at 1 against 0, where the empty team gets the
    // player. A choice other than 0 or 1 is left as it is.
    const int cases[][4] = {{0, 3, 1, 1}, {1, 3, 1, 1}, {1, 0, 2, 0}, {0, 1, 0, 1},
                            {1, 0, 0, 1}, {0, 2, 1, 0}, {2, 5, 0, 2}};
    for (const auto& [wanted, first, second, given] : cases)
        EXPECT_EQ(SetActiveByTeamSelect::BalancedTeam(wanted, first, second), given) << first << " against " << second;
}

TEST_F(MatchRules, HiddenRolesShowOnlyToTheirMembers) {
    const Color neutral{0, 0, 0, 1};
    const RoleInfo open{.Name = "Open", .color = {0, 1, 0, 1}};
    const RoleInfo hidden{
        .Name = "Hidden", .color = {1, 0, 0, 1}, .TeamShowType = TeamShowType::OnlyForThisTeam, .ShowThisTeam = true};
    // The first role is the viewer's and the second the one being looked at, so an open role sees
    // only the neutral colour of a hidden one. GetUnicalRoleColor gives a colour to members of the
    // hidden role and neutral to those of an open one.
    EXPECT_EQ(GameHelper::GetSafeRoleColor(&open, &hidden, neutral), neutral);
    EXPECT_EQ(GameHelper::GetSafeRoleColor(&hidden, &open, neutral), open.color);
    EXPECT_EQ(GameHelper::GetUnicalRoleColor(&hidden, &hidden, neutral), hidden.color);
    EXPECT_EQ(GameHelper::GetUnicalRoleColor(&open, &open, neutral), neutral);
}

TEST_F(MatchRules, TalliesAddUpForEachPlayerAndAnUnknownCategoryIsIgnored) {
    const auto data = Spawn(R"({"BestBase": {}, "BestPlayersData": {"BestList": ["."]}})")->Get<BestPlayersData>();
    // Player, category and amount. BestList has the single category 0, so the reports for 1 and -1
    // must change nothing, and player 7 ends with 5 + 3 = 8.
    const int reports[][3] = {{7, 0, 5}, {8, 0, 1}, {7, 1, 100}, {7, -1, 100}, {7, 0, 3}};
    for (const auto& [player, category, amount] : reports) {
        const Arguments call = MakeArguments(static_cast<std::uint64_t>(player), category, amount);
        // Found by name and arguments and then called, the way a remote call arrives, instead of
        // calling the method directly.
        data->Type().FindRemote("SyncPlayerBest", call)->Call(*data, call);
    }
    EXPECT_THAT(data->BestList[0]->PlayersInPretending,
                ElementsAre(testing::FieldsAre(7, 8), testing::FieldsAre(8, 1)));
}

TEST_F(MatchRules, ATiedVoteGoesToTheLastSlotAndAnEmptyOneToChance) {
    // Slots 1 and 3 both have two votes, and the later one wins.
    EXPECT_EQ(MapChanger::PickWinner({1, 2, 0, 2, 1}), 3);
    std::set<int> winners;
    // If the slots are equally likely, 200 draws practically never miss one of the three.
    for (int i = 0; i < 200; ++i) winners.insert(MapChanger::PickWinner({0, 0, 0}));
    EXPECT_THAT(winners, ElementsAre(0, 1, 2));
}

TEST_F(MatchRules, ALevelChangeIsCheckedBeforeItIsFollowed) {
    // Three 32-bit integers, lowest byte first, make 12 bytes. The body of 11 below is therefore
    // one byte short.
    EXPECT_THAT((LevelChange{7, 6, 2}.Write()), ElementsAre(7, 0, 0, 0, 6, 0, 0, 0, 2, 0, 0, 0));
    const int ffa = static_cast<int>(GamemodeType::FFA);
    // Outside a room the master's ID is 0.
    for (const Bytes& body : {Bytes(11), LevelChange{1, ffa, UserMapID}.Write(), LevelChange{1, ffa, -1}.Write(),
                              LevelChange{1, 99, 0}.Write()})
        EXPECT_FALSE(LevelChange::Receive(LevelChange::Key, 0, body));
    // This body is valid, but player 5 is not the master, so no scene may be loaded even after
    // some frames.
    LevelChange::Receive(LevelChange::Key, 5, LevelChange{1, ffa, 0}.Write());
    Step(3);
    EXPECT_EQ(Scenes::ActiveName(), "");
    EXPECT_EQ(log.Count("User maps not implemented"), 1);
}

TEST_F(MatchRules, TypedLinesAreCommandsOrMessages) {
    // The team prefix is "/team" in any case followed by a space, or a dot. Without the space,
    // "/team" is an ordinary command whose words are the whole line. Command and words are put in
    // lower case, and a lone slash is a message.
    const struct {
        const char* Typed;
        std::optional<std::string> Command;
        const char* Words;
        bool ForTeam;
    } cases[] = {{"/TEAM Go", {}, " Go", true},           {".Go", {}, "Go", true},
                 {"/team", "team", "/team", false},       {"/help ", "help", "", false},
                 {"/Kick Bob B", "kick", "bob b", false}, {"/", {}, "/", false}};
    for (const auto& line : cases) {
        const ChatInput input = ChatInput::Parse(line.Typed);
        EXPECT_EQ(std::tie(input.Command, input.Words, input.ForTeam), std::tie(line.Command, line.Words, line.ForTeam))
            << line.Typed;
    }
    const std::string row(39, 'a');
    // A row holds 40 units, not bytes: "ж" takes two bytes but one unit and still fits. The emoji
    // counts as two, which would make 41, so it moves to the next row whole instead of being
    // split.
    EXPECT_THAT(CutIntoRows(row + "ж"), ElementsAre(row + "ж"));
    EXPECT_THAT(CutIntoRows(row + "bc"), ElementsAre(row + "b", "c"));
    EXPECT_THAT(CutIntoRows(row + "😀"), ElementsAre(row, "😀"));
}

TEST_F(MatchRules, TheMenuStateFollowsItsRulesAndItsLockRunsOut) {
    const auto menu = Spawn(R"({"CurrentMenu": {}})")->Get<CurrentMenu>();
    // One menu goes through all the steps. OpenQMenu is ignored while the menu is open,
    // ClosePlayerlist does nothing in the settings, and a second OpenSettings leads back to the
    // menu, not to the game.
    const std::pair<const char*, const char*> steps[] = {{"OpenShop", "Shop"},
                                                         {"OpenMenu", "Menu"},
                                                         {"OpenQMenu", "Menu"},
                                                         {"OpenSettings", "Settings"},
                                                         {"ClosePlayerlist", "Settings"},
                                                         {"OpenSettings", "Menu"},
                                                         {"OpenMenu", "Game"},
                                                         {"OpenQMenu", "QMenu"},
                                                         {"OpenQMenu", "Game"}};
    for (const auto& [action, state] : steps) {
        menu->CallAction(action);
        EXPECT_EQ(menu->theMenu(), state) << action;
    }
    // The second lock starts the second anew: 1.4 seconds after the first call the mouse is still
    // locked, and it is free 1.1 seconds after the last.
    for (int i = 0; i < 2; ++i) {
        menu->LockMouse(1);
        RunFor(0.7f);
        EXPECT_TRUE(menu->MouseLocked);
    }
    RunFor(0.4f);
    EXPECT_FALSE(menu->MouseLocked);
}

TEST_F(MatchRules, RewardsAreCreditedLineByLineEvenWhenHidden) {
    const auto display = Instantiate(*Prefabs::Find("CoinRewards"))->Get<MoneySystem_Base>();
    display->ShowMoneyInfo({});
    EXPECT_FALSE(display->All->IsActive());

    Record().Profile.SilverCoins = 0;
    bool ended = false;
    EXPECT_EQ(display->ShowMoneyInfo({{7.5f}, {20}}, [&] { ended = true; }), 16);
    // Long enough for the first line to be credited but not the second. The label drops the half
    // that the record keeps.
    RunFor(5.5f);
    EXPECT_EQ(Record().Profile.SilverCoins, 7.5f);
    EXPECT_EQ(display->Main_MoneyCount->GetText(), "7");
    // Stopping the display must not lose the 20 still to come: the record reaches 27.5 and the
    // callback is still called.
    display->StopShowNaw();
    ASSERT_TRUE(RunUntil([&] { return ended; }, 15));
    EXPECT_EQ(Record().Profile.SilverCoins, 27.5f);
}

TEST_F(MatchRules, AnAvatarSurvivesBeingSentAsAPicture) {
    Bitmap avatar({3, 2});
    // The last column of the last row, so a picture that came back mirrored or with its rows
    // reversed would not match.
    avatar.At(2, 1) = {10, 20, 30, 255};
    EXPECT_EQ(Picture::Decode(avatar.EncodePng())->Paint().At(2, 1), avatar.At(2, 1));
}
