#pragma once

#include "game/match/GameMode_Base.h"

namespace game {

/// The round clock. The master sets its end on the server's clock, and every client counts down by itself.
class TimeUpdater : public GameMode_Base {
public:
    static void Describe(TypeInfo<TimeUpdater>& type);

    static inline Ref<TimeUpdater> instance;

    void ResetTimer();
    /// Lengthens the round; on any client.
    void AddTime(int seconds);

    void ReadyToChangeMasterClient(std::uint64_t newMaster) override;
    void PlayerConnected() override { SyncTimeNow(); }

    /// A round's length in seconds.
    int RoundTime = 300;
    /// Whole seconds left at the last tick.
    int LastTimeInSeconds = 0;
    double RoundStartTime = 0;
    double RoundEndTime = 0;

    /// Each second, while time is left.
    VoidIntMethod OnTimeUpdated;
    /// On the master client, once for each round.
    VoidMethod OnTimeOut;

private:
    void AwakeMe() override;
    void MinusTime();
    void SyncTimeNow();
    void syncNewRoundTime(double start, double end);
    void SyncAddTime(int seconds);

    bool WaitToRestart = false;
};

} // namespace game
