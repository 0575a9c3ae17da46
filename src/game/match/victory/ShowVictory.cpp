/*
 * Reacts to the end of a round on each client: books the local player's rewards, fills the
 * best-player rows, shows the winner's panel and hides it after ShowTime. The base class reads the
 * winner as an index into the game mode's teams, while PlayerShowVictory and its subclasses read
 * it as a player ID. Subclasses change single steps by overriding the virtual methods, and
 * CollectRewards stays the common path to saved progress.
 */
#include "game/match/victory/ShowVictory.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/match/MainModeLoad.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/match/TimeUpdater.h"
#include "game/match/victory/BestPlayersData.h"
#include "game/profile/SaveController.h"
#include "game/profile/accounts/AccountProcess.h"

#include <algorithm>

namespace game {

namespace {

constexpr float CoinsPerProgress = 10;

/// A category's leader.
struct BestValue {
    // Starting at -1 lets a player whose tally is 0 still become the leader.
    PretendentsInBest Pretendent{0, -1};
    TranslatedText Info;
};

/// One for each category that has a tally, smallest value first.
std::vector<BestValue> FindPretendents(const BestPlayersData& data) {
    std::vector<BestValue> leaders;
    for (const auto& category : data.BestList) {
        // A category without entries is left out, so it takes up no row on the panel.
        if (category->PlayersInPretending.empty()) continue;
        BestValue& best = leaders.emplace_back();
        best.Info = category->VictoryText;
        // The comparison is strict, so of two equal tallies the one entered first stays the
        // leader.
        for (const PretendentsInBest& entry : category->PlayersInPretending)
            if (entry.Value > best.Pretendent.Value) best.Pretendent = entry;
    }
    std::ranges::stable_sort(leaders, {}, [](const BestValue& best) { return best.Pretendent.Value; });
    return leaders;
}

} // namespace

REGISTER_COMPONENT(ShowVictoryBase, CustomBehaviour);
REGISTER_COMPONENT(PlayerShowVictory, ShowVictoryBase);
REGISTER_COMPONENT(Bhop_ShowVictory, PlayerShowVictory);
REGISTER_COMPONENT(Surf_ShowVictory, PlayerShowVictory);
REGISTER_COMPONENT(FFA_ShowVictory, PlayerShowVictory);

void Mafia_VictoryType::Describe(TypeInfo<Mafia_VictoryType>& type) {
    type.Field("VictoryData", &Mafia_VictoryType::VictoryData);
}

std::vector<MoneySystem_Text> Mafia_VictoryType::RandomData() const {
    if (VictoryData.empty()) return {};
    // A single line is drawn, but in a vector, so that callers can join the results of several
    // tables and handle an empty one without a special case.
    return {VictoryData[Random::Index(VictoryData.size())]};
}

void BestPlayerRow::Describe(TypeInfo<BestPlayerRow>& type) {
    type.Field("Info", &BestPlayerRow::Info).Field("Nickname", &BestPlayerRow::Nickname);
}

void ShowVictoryBase::Describe(TypeInfo<ShowVictoryBase>& type) {
    type.Field("AllObject", &ShowVictoryBase::AllObject)
        .Field("WinColor", &ShowVictoryBase::WinColor)
        .Field("WinText", &ShowVictoryBase::WinText)
        .Field("BestPlayers", &ShowVictoryBase::BestPlayers)
        .Field("Gamemode", &ShowVictoryBase::Gamemode)
        .Field("ShowTime", &ShowVictoryBase::ShowTime)
        .Field("OnlyForPlay", &ShowVictoryBase::OnlyForPlay)
        .Field("YourTeamVictory", &ShowVictoryBase::YourTeamVictory)
        .Action("HideWin", &ShowVictoryBase::HideWin);
}

void ShowVictoryBase::AwakeMe() {
    if (SwitchOffIfAPlayersCopy()) return;
    instance = this;
    Gamemode->OnWinTeamShowed.Add(this, &ShowVictoryBase::OnShowVictory);
}

void ShowVictoryBase::OnShowVictory(std::uint64_t winner) {
    Log::Info("Victory show ");
    DoMoneyVictory(winner);
    DoPretendents();
    DoVictoryPanel(winner);
    InvokeAfter("HideWin", ShowTime);
}

const RoleInfo* ShowVictoryBase::TeamAt(std::uint64_t index) const {
    // The winner is an unsigned 64-bit value, so one comparison covers the whole range; callers
    // take nullptr as "no such team" and skip their step.
    return index < Gamemode->Teams.size() ? &Gamemode->Teams[index] : nullptr;
}

void ShowVictoryBase::DoMoneyVictory(std::uint64_t winner) {
    if (const RoleInfo* team = TeamAt(winner)) MoneySystem_Base::instance->ShowMoneyInfo(CollectRewards(*team));
}

std::vector<MoneySystem_Text> ShowVictoryBase::CollectRewards(const RoleInfo& winningTeam) {
    const Ref<PlayerOnServer_Main> me = Virtual::v->MyPlayer();
    const RoleInfo* myRole = me ? me->Role() : nullptr;
    // Without a local player or a role there is nothing to pay, not even for taking part.
    if (!myRole) return {};
    std::vector<MoneySystem_Text> lines;
    // A team that is not a priority team, such as the detectives, wins with the one that it belongs to.
    const RoleInfo* mySide = myRole->isPriority ? myRole : Gamemode->GetTeamInfo(myRole->MyPriorityTeamID);
    // A detective with UniqueTeamID 2 and MyPriorityTeamID 0 wins with team 0 through mySide,
    // though the IDs differ. That test compares addresses, so winningTeam has to be the element of
    // Gamemode->Teams itself and not a copy.
    if (myRole->UniqueTeamID == winningTeam.UniqueTeamID || mySide == &winningTeam) lines = RewardWin(*myRole);
    for (MoneySystem_Text& line : OnlyForPlay.RandomData()) lines.push_back(std::move(line));
    // Progress is booked here and not when the lines are shown: a line of 25 coins adds 2.5.
    // Calling CollectRewards twice for one round would therefore pay twice.
    for (const MoneySystem_Text& line : lines)
        Virtual::Save()->Data.Profile.Progress += line.MoneyCount / CoinsPerProgress;
    return lines;
}

std::vector<MoneySystem_Text> ShowVictoryBase::RewardWin(const RoleInfo& myRole) {
    PlayerStatistics& stats = Virtual::Save()->Data.Stats;
    // The order has to follow UniqueTeamID: 0 innocents, 1 traitors, 2 detectives. A role with any
    // other ID still gets its reward line, but no counter changes.
    const std::array counters{&stats.InnocentVictoryCount, &stats.TraitorVictoryCount, &stats.DetectiveVictoryCount};
    if (myRole.UniqueTeamID >= 0 && myRole.UniqueTeamID < std::ssize(counters)) {
        int& wins = *counters[myRole.UniqueTeamID];
        // Adding in double avoids overflow of the int. The leaderboard then receives the new
        // total, not the single win.
        wins = TruncateToInt(wins + 1.0);
        if (const auto account = AccountProcess::currentInstance)
            account->AddScoreToLeaderboard(myRole.LeaderboardKey, wins, false);
    }
    return YourTeamVictory.RandomData();
}

void ShowVictoryBase::DoVictoryPanel(std::uint64_t winner) {
    const RoleInfo* team = TeamAt(winner);
    // A team named "None" stands for a round without a winner to announce, so the panel stays
    // hidden.
    if (team && team->Name != "None") ShowPanel(team->color, team->VictoryText.LastText());
}

void ShowVictoryBase::ShowPanel(Color color, const std::string& text) {
    WinColor->Color = color;
    WinText->SetText(text);
    AllObject->SetActive(true);
}

void ShowVictoryBase::DoPretendents() {
    const std::vector<BestValue> leaders = FindPretendents(*Virtual::v->GlobalInGameEvents().BestPlayersData);
    for (std::size_t i = 0; i < BestPlayers.size(); ++i) {
        // Rows beyond the number of leaders, and rows whose leader is no longer found, are blanked
        // so that no text from an earlier round stays in them.
        const auto player =
            i < leaders.size() ? MainModeLoad::instance->GetPlayerByOwnerID(leaders[i].Pretendent.PlayerID) : nullptr;
        BestPlayers[i].Info->SetText(player ? leaders[i].Info.LastText() : "");
        // Player names are escaped so that characters in them are shown as text and not read as
        // markup.
        BestPlayers[i].Nickname->SetText(player ? Text::Escape(player->GamemodeName()) : "");
    }
}

void PlayerShowVictory::DoMoneyVictory(std::uint64_t winner) {
    // The winner is a player ID here, so team 0 serves as the winning team for the rewards.
    // Collecting comes before the ID test, which means that progress is also booked on screens
    // that show no coins.
    const std::vector<MoneySystem_Text> lines = CollectRewards(Gamemode->Teams.at(0));
    if (winner == VelmoraNetwork::PlayerID()) MoneySystem_Base::instance->ShowMoneyInfo(lines);
}

void PlayerShowVictory::DoVictoryPanel(std::uint64_t winner) {
    const auto record = MainModeLoad::instance->GetPlayerByOwnerID(winner);
    if (const RoleInfo* role = record ? record->getMyRole() : nullptr)
        ShowPanel(role->color, Text::Escape(record->GamemodeName()));
}

void Bhop_ShowVictory::StartMe() {
    // OnTimeOut is raised on the master client, so it is there that the clock ends the round.
    TimeUpdater::instance->OnTimeOut.Add(Gamemode.Get(), &Gamemode_Main::EndRound);
}

std::vector<MoneySystem_Text> FFA_ShowVictory::RewardWin(const RoleInfo&) {
    std::vector<MoneySystem_Text> lines = YourTeamVictory.RandomData();
    // With 8 players, a line of 5 coins becomes 40. CollectRewards reads the lines afterwards, so
    // the progress grows by the same factor.
    for (MoneySystem_Text& line : lines) line.MoneyCount *= static_cast<float>(Virtual::PlayerListCount());
    return lines;
}

} // namespace game
