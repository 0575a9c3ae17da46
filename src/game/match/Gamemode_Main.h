#pragma once

#include "game/match/GameMode_Base.h"
#include "game/match/RoleInfo.h"

namespace game {

/// When a successful "/rtv" starts the map vote.
enum class MapChangeType { OnEndRound, Immediately };
enum class GamemodeSpawnType { OnRoundStarts, Always, NotSpawn };
enum class GamemodeChatPosition { Left, Right };

/// The rules for dead players.
struct SpectratorOptionInfo {
    static void Describe(TypeInfo<SpectratorOptionInfo>& type);

    ChatType Chat = ChatType::GlobalAndTeam;
    ChatType VoiceChat = ChatType::GlobalAndTeam;
    Color TeamColor{1, 0.92156863f, 0.015686275f, 1};
};

/// The active game mode, and the base of every mode: its settings, its teams, and the master client's round cycle.
class Gamemode_Main : public GameMode_Base {
public:
    static void Describe(TypeInfo<Gamemode_Main>& type);

    /// Null when the table has no such team.
    const RoleInfo* GetTeamInfo(int team) const;
    int PlayersReadyToPlay() const;
    /// Both also count the teams that belong to this one.
    int CountTeam(int team) const;
    int CountAliveTeam(int team) const;

    /// The rounds left on this map; setting them tells everyone.
    int roundsBeforeChangeMap() const { return RoundsOnMap; }
    void SetRoundsBeforeChangeMap(int rounds);

    /// Announces a team's index, or in some modes a player's ID, and ends the round.
    virtual void ShowVictory(std::uint64_t winner);
    /// Acts on the master client, once for each round.
    void EndRound();
    void StartNewRound();
    void StartMapChange();
    bool CheckReadyToNewRound();

    void ReadyToChangeMasterClient(std::uint64_t newMaster) override;

    game::MapChangeType MapChangeType = game::MapChangeType::OnEndRound;
    GamemodeSpawnType SpawnType = GamemodeSpawnType::OnRoundStarts;
    GamemodeChatPosition ChatPosition = GamemodeChatPosition::Left;
    std::vector<RoleInfo> Teams;
    bool ReGenerateTeamsOnRound = true;
    /// Only players who have chosen a team count as ready.
    bool RequiredTeamSelect = false;
    bool RequiredTeamBalance = false;
    bool TeamDamageEnabled = true;
    int DefaultTeam = 0;
    int MinimalPlayersForThisGamemode = 3;
    SpectratorOptionInfo SpectratorOptions;

    int RoundsOnMap = 10;
    /// A round begins with a preparation phase. Without one, damage needs `EnableDamageInRoundPrepare`.
    bool NeedRoundPrepare = false;
    bool EnableDamageInRoundPrepare = false;
    /// The clock ends the round.
    bool RoundTimeEnabled = true;
    bool ReSpawnEnabled = false;
    bool EnableBhop = false;
    /// Dropped weapons also go after `WeaponDestroyTime`.
    bool WeaponTimeLimited = true;

    // In seconds.
    float RoundPrepareTime = 30;
    float TimeBeforeFirstStart = 0.1f;
    float TimeBeforeNextRound = 10;
    float TimeBeforeStartMapChange = 10;
    float RagdollDestroyTime = 600;
    float WeaponDestroyTime = 10;

    Ref<MapChanger> MapChangerScript;
    bool RoundInProgress = false;
    /// Between rounds.
    bool ReStartInProgress = false;
    bool RoundPrepareEnded = false;

    VoidMethod OnStartingNewRound;
    VoidMethod OnRoundEnded;
    VoidUlongMethod OnWinTeamShowed;
    /// True when the preparation is over, false at the round's end.
    VoidMethodBool OnPrepareChange;
    /// True when the clock was restarted for a new round.
    VoidMethodBool OnAddTime;
    /// On the master client, with the number of players missing.
    VoidByteMethod OnWaitPlayersToStart;

protected:
    void AwakeMe() override;
    void StartMe() override;

    virtual void GenerateStartRoundAllPlayersTeam();
    virtual void InvokeOnStartingNewRound();
    virtual void SyncRoundPrepareState(bool prepare);

    // For a mode to fill; each runs on every client.
    virtual void GamemodeStart() {}
    virtual void OnWaitMapChangeStarted() {}
    virtual void OnWaitMapChangeStartEnded() {}
    virtual void OnWaitNewRoundStart() {}
    virtual void OnWaitNewRoundEnded() {}

    /// A snapshot of the loader's records.
    static std::vector<Ref<PlayerOnServer_Main>> Records();
    /// Takes one record out of a pool that is not empty.
    static Ref<PlayerOnServer_Main> TakeRandom(std::vector<Ref<PlayerOnServer_Main>>& pool);

private:
    void ResolvePriorityTeams();
    void PrepareSpawnPoints();
    bool BelongsTo(const PlayerOnServer_Main& record, int team) const;
    bool CountsAsReady(const PlayerOnServer_Main& record) const;

    void DoStartNewRound();
    Routine PrepareToStart();
    Routine CheckPlayersToStart();
    /// False, with a notice now and then, while players are missing.
    bool HasEnoughPlayers();
    void ScheduleNextRound();

    void SyncRoundActiveInfo(bool roundInProgress, bool reStartInProgress);
    void SyncRoundEnded();
    void ShowWinTeam(std::uint64_t winner);
    void InvokeAddTime(bool newRound) { OnAddTime.Raise(newRound); }
    void syncRBCM(int rounds) { RoundsOnMap = rounds; }

    double LastPlayesWaitTime = 0;
    RoutineHandle preparing;
};

/// How many players each team draws from a room of that size. Whoever is left over joins team 0.
std::vector<int> TeamSizes(const std::vector<RoleInfo>& teams, int players);
/// The team of each player drawn at a round start, in the order drawn: the priority teams first, then the others,
/// each in table order. Whoever is left over joins team 0 after them.
std::vector<int> TeamDraws(const std::vector<RoleInfo>& teams, int players);

/// A place in a map where characters appear.
class SpawnPointIndificator : public Component {
public:
    static void Describe(TypeInfo<SpawnPointIndificator>& type);

    bool ForAllPlayers = false;
    /// Otherwise, the one team that it serves.
    int ForTeam = 0;
    /// Its own transform when empty.
    Ref<Transform> tr;
};

} // namespace game
