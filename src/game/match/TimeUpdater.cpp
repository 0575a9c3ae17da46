/*
 * Runs the round's countdown against the server's clock. Each client works out the seconds left
 * from a stored end time once a second, so a late tick causes no drift. The master sends the end
 * time to the others and reports the time-out, after which ResetTimer has to run before another
 * can be reported.
 */
#include "game/match/TimeUpdater.h"

#include "game/match/Gamemode_Main.h"

#include <algorithm>
#include <cmath>

namespace game {

namespace {

constexpr int SecondsLeftAfterMasterSwitch = 2;

} // namespace

REGISTER_COMPONENT(TimeUpdater, GameMode_Base);

void TimeUpdater::Describe(TypeInfo<TimeUpdater>& type) {
    type.Field("RoundTime", &TimeUpdater::RoundTime)
        .State("LastTimeInSeconds", &TimeUpdater::LastTimeInSeconds)
        .State("RoundEndTime", &TimeUpdater::RoundEndTime)
        .Action("MinusTime", &TimeUpdater::MinusTime)
        .Action("AddTime", &TimeUpdater::AddTime)
        .Remote("syncNewRoundTime", &TimeUpdater::syncNewRoundTime)
        .Remote("SyncAddTime", &TimeUpdater::SyncAddTime);
}

void TimeUpdater::AwakeMe() {
    if (SwitchOffIfAPlayersCopy()) return;
    Virtual::v->TimeUpdate = instance = this;
    // The end has to be set before the first tick, which comes without delay; an end of 0 would
    // read as a round that is already over.
    ResetTimer();
    ReadyToStart = true;
    InvokeEvery("MinusTime", 0, 1);
}

void TimeUpdater::ResetTimer() {
    RoundStartTime = Virtual::GetServerTime();
    RoundEndTime = RoundStartTime + RoundTime;
    SyncTimeNow();
    WaitToRestart = false;
}

void TimeUpdater::MinusTime() {
    // Truncation drops the fraction: with 0.6 seconds left this gives 0, so the time-out can come
    // up to a second before the exact end.
    LastTimeInSeconds = TruncateToInt(RoundEndTime - Virtual::GetServerTime());
    if (LastTimeInSeconds > 0) return OnTimeUpdated.Raise(LastTimeInSeconds);
    if (!Virtual::isServer() || WaitToRestart) return;
    if (!Virtual::v->GameModeBase()->RoundTimeEnabled) return ResetTimer();
    OnTimeOut.RaiseGuarded("OnTimeOut");
    // Ticks go on after the time-out; the flag keeps them from raising it again until ResetTimer
    // clears it.
    WaitToRestart = true;
}

void TimeUpdater::AddTime(int seconds) {
    if (Virtual::isServer())
        SyncAddTime(seconds);
    else
        Send("SyncAddTime", RpcTarget::MasterClient, seconds);
}

void TimeUpdater::SyncAddTime(int seconds) {
    // One request lengthens the round by one round's length at most, whoever asks.
    RoundEndTime += std::min(seconds, RoundTime);
    SyncTimeNow();
}

void TimeUpdater::SyncTimeNow() {
    if (Virtual::isServer()) Send("syncNewRoundTime", RpcTarget::Others, RoundStartTime, RoundEndTime);
}

void TimeUpdater::syncNewRoundTime(double start, double end) {
    // The master keeps the clock; it never sends the times to itself.
    if (Virtual::isServer() || !std::isfinite(start) || !std::isfinite(end)) return;
    RoundStartTime = start;
    RoundEndTime = end;
}

void TimeUpdater::ReadyToChangeMasterClient(std::uint64_t) {
    LastTimeInSeconds = SecondsLeftAfterMasterSwitch;
    // The next ticks count down from 2 whatever was left before, so the round runs out shortly
    // after the change.
    RoundEndTime = Virtual::GetServerTime() + SecondsLeftAfterMasterSwitch;
}

} // namespace game
