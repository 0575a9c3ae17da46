// The mode's settings and its round cycle. GamemodeTeams.cpp has its teams.
#include "game/match/Gamemode_Main.h"

#include "game/match/MainModeLoad.h"
#include "game/match/TimeUpdater.h"
#include "game/match/vote/MapChanger.h"
#include "game/social/chat/ChatControl.h"

namespace game {

namespace {

// HasEnoughPlayers is asked every frame while a routine waits, so the notice needs its own, slower
// pace.
constexpr double SecondsBetweenWaitNotices = 10;
/// Between rounds, this many records are enough to go on to the pause.
constexpr std::size_t RecordsForNewRound = 2;

} // namespace

REGISTER_COMPONENT(Gamemode_Main, GameMode_Base);

void SpectratorOptionInfo::Describe(TypeInfo<SpectratorOptionInfo>& type) {
    type.Field("Chat", &SpectratorOptionInfo::Chat)
        .Field("VoiceChat", &SpectratorOptionInfo::VoiceChat)
        .Field("TeamColor", &SpectratorOptionInfo::TeamColor);
}

void Gamemode_Main::Describe(TypeInfo<Gamemode_Main>& type) {
    type.Field("MapChangeType", &Gamemode_Main::MapChangeType)
        .Field("SpawnType", &Gamemode_Main::SpawnType)
        .Field("ChatPosition", &Gamemode_Main::ChatPosition)
        .Field("Teams", &Gamemode_Main::Teams)
        .Field("ReGenerateTeamsOnRound", &Gamemode_Main::ReGenerateTeamsOnRound)
        .Field("RequiredTeamSelect", &Gamemode_Main::RequiredTeamSelect)
        .Field("RequiredTeamBalance", &Gamemode_Main::RequiredTeamBalance)
        .Field("TeamDamageEnabled", &Gamemode_Main::TeamDamageEnabled)
        .Field("DefaultTeam", &Gamemode_Main::DefaultTeam)
        .Field("MinimalPlayersForThisGamemode", &Gamemode_Main::MinimalPlayersForThisGamemode)
        .Field("SpectratorOptions", &Gamemode_Main::SpectratorOptions)
        .Field("RoundsOnMap", &Gamemode_Main::RoundsOnMap)
        .Field("NeedRoundPrepare", &Gamemode_Main::NeedRoundPrepare)
        .Field("EnableDamageInRoundPrepare", &Gamemode_Main::EnableDamageInRoundPrepare)
        .Field("RoundTimeEnabled", &Gamemode_Main::RoundTimeEnabled)
        .Field("ReSpawnEnabled", &Gamemode_Main::ReSpawnEnabled)
        .Field("EnableBhop", &Gamemode_Main::EnableBhop)
        .Field("WeaponTimeLimited", &Gamemode_Main::WeaponTimeLimited)
        .Field("RoundPrepareTime", &Gamemode_Main::RoundPrepareTime)
        .Field("TimeBeforeFirstStart", &Gamemode_Main::TimeBeforeFirstStart)
        .Field("TimeBeforeNextRound", &Gamemode_Main::TimeBeforeNextRound)
        .Field("TimeBeforeStartMapChange", &Gamemode_Main::TimeBeforeStartMapChange)
        .Field("RagdollDestroyTime", &Gamemode_Main::RagdollDestroyTime)
        .Field("WeaponDestroyTime", &Gamemode_Main::WeaponDestroyTime);
    // The action names are the strings that DoStartNewRound and ScheduleNextRound hand to
    // InvokeAfter, so a rename has to change both places.
    type.State("RoundInProgress", &Gamemode_Main::RoundInProgress)
        .State("ReStartInProgress", &Gamemode_Main::ReStartInProgress)
        .State("RoundPrepareEnded", &Gamemode_Main::RoundPrepareEnded)
        .Action("StartNewRound", &Gamemode_Main::StartNewRound)
        .Action("StartMapChange", &Gamemode_Main::StartMapChange);
    // The SyncInvoke names lead straight to the virtual hooks. Their senders call the hook
    // themselves and send to Others; sending to All instead would run the hook twice on the
    // sender.
    type.Remote("SyncRoundActiveInfo", &Gamemode_Main::SyncRoundActiveInfo, FromMaster)
        .Remote("SyncRoundPrepareState", &Gamemode_Main::SyncRoundPrepareState, FromMaster)
        .Remote("InvokeOnStartingNewRound", &Gamemode_Main::InvokeOnStartingNewRound, FromMaster)
        .Remote("SyncRoundEnded", &Gamemode_Main::SyncRoundEnded, FromMaster)
        .Remote("ShowWinTeam", &Gamemode_Main::ShowWinTeam)
        .Remote("InvokeAddTime", &Gamemode_Main::InvokeAddTime, FromMaster)
        .Remote("syncRBCM", &Gamemode_Main::syncRBCM, FromMaster)
        .Remote("SyncInvokeOnWaitNewRoundStart", &Gamemode_Main::OnWaitNewRoundStart, FromMaster)
        .Remote("SyncInvokeOnWaitNewRoundEnded", &Gamemode_Main::OnWaitNewRoundEnded, FromMaster)
        .Remote("SyncInvokeOnWaitMapChangeStarted", &Gamemode_Main::OnWaitMapChangeStarted, FromMaster)
        .Remote("SyncInvokeOnWaitMapChangeStartEnded", &Gamemode_Main::OnWaitMapChangeStartEnded, FromMaster);
}

void Gamemode_Main::AwakeMe() {
    // A copy has to leave before the lines below, or it would replace the active mode in Virtual.
    if (SwitchOffIfAPlayersCopy()) return;
    MapChangerScript = Scenes::FindFirst<MapChanger>();
    Virtual::v->gameModeBase = this;
    if (const Ref<ChatControl> chat = Virtual::v->Chat()) {
        chat->ChangeChatPosition(ChatPosition);
        OnWaitPlayersToStart.Add(chat.Get(), &ChatControl::EventWaitPlayers);
    }
    ResolvePriorityTeams();
    // Here rather than at the start: a late joiner's record may spawn in the frame in which the mode appears.
    PrepareSpawnPoints();
}

void Gamemode_Main::StartMe() {
    // Puts the mode and the systems under it on the loader's list, whose ReadyToStart flags hold
    // back the start of play.
    MainModeLoad::instance->AdoptGamemode(Object());
    // Besides marking the time between rounds, this message sets ReadyToStart on each client that
    // receives it. Without it the loader's CheckAllSystems would keep failing and PrepareToStart
    // would go on waiting for SyncAllWeAreReady. It's buffered so that late joiners get it too.
    if (View()->IsMine()) Send("SyncRoundActiveInfo", RpcTarget::AllBuffered, RoundInProgress, true);
    GamemodeStart();
    DoStartNewRound();
}

void Gamemode_Main::DoStartNewRound() {
    if (View()->IsMine()) InvokeAfter("StartNewRound", TimeBeforeFirstStart);
}

std::vector<Ref<PlayerOnServer_Main>> Gamemode_Main::Records() {
    return MainModeLoad::instance->PlayersOnServer;
}

void Gamemode_Main::SetRoundsBeforeChangeMap(int rounds) {
    // Set here as well as by the message, so that the caller can read the new count at once.
    RoundsOnMap = rounds;
    Send("syncRBCM", RpcTarget::AllBuffered, rounds);
}

void Gamemode_Main::StartNewRound() {
    OnWaitNewRoundEnded();
    Send("SyncInvokeOnWaitNewRoundEnded", RpcTarget::Others);
    // A second call may come while the first routine still waits for players. Were both left
    // running, each would start a round and take one off the rounds left.
    preparing.Stop();
    preparing = Start(PrepareToStart());
}

bool Gamemode_Main::HasEnoughPlayers() {
    // With a minimum of 3 and one ready player, 2 are missing and the notice carries 2.
    const int missing = MinimalPlayersForThisGamemode - PlayersReadyToPlay();
    if (missing <= 0) return true;
    // Despite its name, LastPlayesWaitTime holds the moment after which the next notice may go
    // out, not that of the last one.
    if (Time::Now() > LastPlayesWaitTime) {
        LastPlayesWaitTime = Time::Now() + SecondsBetweenWaitNotices;
        OnWaitPlayersToStart.Raise(static_cast<std::uint8_t>(missing));
    }
    return false;
}

// Runs on the client that called StartNewRound, and checks each frame both for enough ready
// players and for the loader's word that every system is ready.
Routine Gamemode_Main::PrepareToStart() {
    while (!HasEnoughPlayers() || !MainModeLoad::instance->SyncAllWeAreReady) co_await NextFrame();
    // Teams are drawn before the announcement, which is what raises OnStartingNewRound.
    GenerateStartRoundAllPlayersTeam();
    Send("InvokeOnStartingNewRound", RpcTarget::All);
    // The round is counted at its start, so during play the number says how many follow this one.
    // From 10, the first round shows 9; the tenth shows 0, and its end leads to the map change.
    SetRoundsBeforeChangeMap(TruncateToInt(RoundsOnMap - 1.0));
    TimeUpdater::instance->ResetTimer();
    Send("SyncRoundActiveInfo", RpcTarget::AllBuffered, RoundInProgress, false);
    if (!NeedRoundPrepare) co_return;
    // EndRound can stop the routine during this wait, and then the message below isn't sent.
    co_await Seconds(RoundPrepareTime);
    Send("SyncRoundPrepareState", RpcTarget::AllBuffered, true);
}

void Gamemode_Main::ShowVictory(std::uint64_t winner) {
    Send("ShowWinTeam", RpcTarget::All, winner);
    EndRound();
}

void Gamemode_Main::EndRound() {
    // The flags make the call harmless when several causes end the same round: once
    // SyncRoundActiveInfo has set them to false and true, further calls return here.
    if (!View()->IsMine() || ReStartInProgress || !RoundInProgress) return;
    // A round may end during its preparation. The routine would otherwise wake later and report
    // the preparation as over, after the false sent below.
    preparing.Stop();
    Send("SyncRoundActiveInfo", RpcTarget::AllBuffered, false, true);
    Send("SyncRoundPrepareState", RpcTarget::AllBuffered, false);
    Start(CheckPlayersToStart());
}

// Either test is enough to go on. With a minimum of 1 and a single record, CheckReadyToNewRound
// fails but HasEnoughPlayers passes, and the pause begins without a clock reset.
Routine Gamemode_Main::CheckPlayersToStart() {
    Send("SyncRoundEnded", RpcTarget::AllBuffered);
    while (!CheckReadyToNewRound() && !HasEnoughPlayers()) co_await NextFrame();
    RoundInProgress = false;
    ScheduleNextRound();
}

void Gamemode_Main::ScheduleNextRound() {
    // PrepareToStart has already counted the round just played, so zero means that it was the last
    // on this map. A map change that is already under way isn't scheduled again.
    if (roundsBeforeChangeMap() > 0) {
        OnWaitNewRoundStart();
        Send("SyncInvokeOnWaitNewRoundStart", RpcTarget::Others);
        InvokeAfter("StartNewRound", TimeBeforeNextRound);
    } else if (!MapChangerScript->MapChangeInProgress) {
        Send("SyncInvokeOnWaitMapChangeStarted", RpcTarget::Others);
        OnWaitMapChangeStarted();
        InvokeAfter("StartMapChange", TimeBeforeStartMapChange);
    }
}

// More than a test: when it succeeds it also resets the clock and tells everyone through
// OnAddTime, so call it only when a round is really about to follow.
bool Gamemode_Main::CheckReadyToNewRound() {
    if (Records().size() < RecordsForNewRound) return false;
    TimeUpdater::instance->ResetTimer();
    Send("InvokeAddTime", RpcTarget::All, true);
    return true;
}

void Gamemode_Main::StartMapChange() {
    Log::Debug("StartMapChange ");
    // Makes the count agree for everyone when the change comes before the rounds have run out.
    SetRoundsBeforeChangeMap(0);
    OnWaitMapChangeStartEnded();
    Send("SyncInvokeOnWaitMapChangeStartEnded", RpcTarget::Others);
    // Replaces the changer that AwakeMe found with the one GlobalInGameEvents holds now.
    MapChangerScript = Virtual::v->GlobalInGameEvents().Changer;
    MapChangerScript->StartMapChange();
}

// The round routines and timers ran on the former master and don't carry on here. The new master
// moves to a map change instead of resuming them, and gives everyone the flags of a running round.
void Gamemode_Main::ReadyToChangeMasterClient(std::uint64_t) {
    MapChangerScript->StartMapChange();
    Send("SyncRoundActiveInfo", RpcTarget::AllBuffered, true, false);
}

void Gamemode_Main::SyncRoundActiveInfo(bool roundInProgress, bool reStartInProgress) {
    RoundInProgress = roundInProgress;
    ReStartInProgress = reStartInProgress;
    // The first such message is what lets the loader count this system as ready; later ones leave
    // the flag as it is.
    ReadyToStart = true;
}

void Gamemode_Main::SyncRoundPrepareState(bool prepare) {
    // Handlers run before the field changes, so they have to use the argument: RoundPrepareEnded
    // still holds the previous value.
    OnPrepareChange.RaiseGuarded("OnPrepareChange", prepare);
    RoundPrepareEnded = prepare;
}

void Gamemode_Main::InvokeOnStartingNewRound() {
    // Here the flags change before the event, so handlers of OnStartingNewRound already see a
    // running round.
    ReStartInProgress = false;
    RoundInProgress = true;
    OnStartingNewRound.RaiseGuarded("OnStartingNewRound");
}

void Gamemode_Main::SyncRoundEnded() {
    // The master is left out because EndRound and CheckPlayersToStart manage its flags. The event
    // below is raised on the master too.
    if (!Virtual::isServer()) {
        RoundInProgress = false;
        ReStartInProgress = true;
    }
    OnRoundEnded.RaiseGuarded("OnRoundEnded");
}

void Gamemode_Main::ShowWinTeam(std::uint64_t winner) {
    OnWinTeamShowed.RaiseGuarded("OnWinTeamShowed", winner);
}

} // namespace game
