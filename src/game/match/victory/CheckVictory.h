#pragma once

#include "game/match/GameMode_Base.h"

namespace game {

/// On the master client, decides each second whether the round is won: by the last priority team alive.
class CheckVictoryBase : public GameMode_Base {
public:
    static void Describe(TypeInfo<CheckVictoryBase>& type);

    static inline Ref<CheckVictoryBase> instance;

    void ReadyToChangeMasterClient(std::uint64_t newMaster) override;

    Ref<Gamemode_Main> GameMode;
    /// The round is decided when at most this many priority teams are alive.
    int MinimalTeamsToVictory = 1;
    int TeamForTimeOutVictory = 0;
    /// Wins when nobody is alive.
    int NoVictoryTeam = 0;

protected:
    /// The winning team or player, once there is one.
    virtual std::optional<std::uint64_t> FindWinner();

private:
    void AwakeMe() override;
    void StartMe() override;
    void OnRoundStarted();
    void TimeOut();
    void StartChecking(float delay);
    void CheckVictory();

    bool CheckVictoryInProgress = false;
    /// Nothing is decided before this time.
    double RoundStartTime = 0;
};

/// The player with the best score wins on reaching the kill limit.
class CheckVictoryFFA : public CheckVictoryBase {
public:
    static constexpr int KillsToWin = 10;

private:
    std::optional<std::uint64_t> FindWinner() override;
};

/// Team 1 wins when nobody of team 0 is alive.
class CheckVictory_ZombieMode : public CheckVictoryBase {
private:
    std::optional<std::uint64_t> FindWinner() override;
};

} // namespace game
