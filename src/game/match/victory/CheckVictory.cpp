/*
 * Decides when a round is won and by whom. A repeating check on the master asks the virtual
 * FindWinner for a result and passes it to the game mode's ShowVictory; the round clock's time-out
 * leads there by a second path. Subclasses replace only FindWinner, so the start delay, the
 * preparation phase and the round state are tested in one place for all modes.
 */
#include "game/match/victory/CheckVictory.h"

#include "game/match/Gamemode_Main.h"
#include "game/match/MainModeLoad.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/match/TimeUpdater.h"

namespace game {

namespace {

constexpr double UndecidedSeconds = 5;
constexpr float FirstCheckDelay = 3;

} // namespace

REGISTER_COMPONENT(CheckVictoryBase, GameMode_Base);
REGISTER_COMPONENT(CheckVictoryFFA, CheckVictoryBase);
REGISTER_COMPONENT(CheckVictory_ZombieMode, CheckVictoryBase);

void CheckVictoryBase::Describe(TypeInfo<CheckVictoryBase>& type) {
    type.Field("GameMode", &CheckVictoryBase::GameMode)
        .Field("MinimalTeamsToVictory", &CheckVictoryBase::MinimalTeamsToVictory)
        .Field("TeamForTimeOutVictory", &CheckVictoryBase::TeamForTimeOutVictory)
        .Field("NoVictoryTeam", &CheckVictoryBase::NoVictoryTeam)
        .Action("CheckVictory", &CheckVictoryBase::CheckVictory);
}

void CheckVictoryBase::AwakeMe() {
    if (SwitchOffIfAPlayersCopy()) return;
    instance = this;
    ReadyToStart = true;
    GameMode->OnStartingNewRound.Add(this, &CheckVictoryBase::OnRoundStarted);
}

void CheckVictoryBase::StartMe() {
    // The subscription waits for StartMe because TimeUpdater sets its instance in its own AwakeMe.
    TimeUpdater::instance->OnTimeOut.Add(this, &CheckVictoryBase::TimeOut);
}

void CheckVictoryBase::OnRoundStarted() {
    Log::Debug("Check started");
    // Checks begin 3 seconds into the round but are ignored until 5 have passed, so the ones at
    // about 3 and 4 seconds decide nothing.
    RoundStartTime = Time::Now() + UndecidedSeconds;
    if (GameMode->View()->IsMine()) StartChecking(FirstCheckDelay);
}

void CheckVictoryBase::ReadyToChangeMasterClient(std::uint64_t) {
    StartChecking(1);
}

void CheckVictoryBase::StartChecking(float delay) {
    // The repeating check is started once and then runs on through later rounds; without the flag,
    // each new round or change of master would add another timer.
    if (!std::exchange(CheckVictoryInProgress, true)) InvokeEvery("CheckVictory", delay, 1);
}

void CheckVictoryBase::TimeOut() {
    // The clock also runs out while the room waits for players; nobody has won anything then.
    if (GameMode->RoundInProgress) GameMode->ShowVictory(static_cast<std::uint64_t>(TeamForTimeOutVictory));
}

void CheckVictoryBase::CheckVictory() {
    // The role is tested on each tick because the timer keeps running if this client stops being
    // the master.
    if (!Virtual::isServer() || !GameMode->RoundInProgress || Time::Now() <= RoundStartTime) return;
    if (GameMode->NeedRoundPrepare && !GameMode->RoundPrepareEnded) return;
    if (const auto winner = FindWinner()) GameMode->ShowVictory(*winner);
}

std::optional<std::uint64_t> CheckVictoryBase::FindWinner() {
    int winner = NoVictoryTeam;
    int alive = 0;
    for (int team = 0; team < std::ssize(GameMode->Teams); ++team) {
        if (!GameMode->Teams[team].isPriority || GameMode->CountAliveTeam(team) == 0) continue;
        winner = team;
        ++alive;
    }
    Log::Debug("Teams alive {}", alive);
    // With a limit of 1, teams 0 and 2 alive give 2 and the round goes on. Once team 0 is dead the
    // result is 2, and with nobody left it stays NoVictoryTeam. Under a higher limit, the living
    // priority team with the highest index wins.
    if (alive > MinimalTeamsToVictory) return std::nullopt;
    return winner;
}

std::optional<std::uint64_t> CheckVictoryFFA::FindWinner() {
    auto& records = MainModeLoad::instance->PlayersOnServer;
    // The sorted order is written back to the shared player list, so other users of
    // PlayersOnServer see it too.
    records = SortedByScore(records);
    if (records.empty()) return std::nullopt;
    Log::Debug("Best player score {}", records.front()->Score());
    // Only the leader by score is tested for kills. The result is a player ID, not a team index as
    // in the base class.
    if (records.front()->Kills() < KillsToWin) return std::nullopt;
    return records.front()->PlayerID;
}

std::optional<std::uint64_t> CheckVictory_ZombieMode::FindWinner() {
    if (GameMode->CountAliveTeam(0) > 0) return std::nullopt;
    return 1;
}

} // namespace game
