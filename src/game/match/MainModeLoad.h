#pragma once

#include "game/match/GameMode_Base.h"

namespace game {

/// Connects a map to the room: has the game mode and the players' records created, and says when all is ready.
class MainModeLoad : public CustomBehaviour {
public:
    static void Describe(TypeInfo<MainModeLoad>& type);

    static inline Ref<MainModeLoad> instance;

    /// Runs `action` once, as soon as the game mode may be used, unless `owner` is gone by then.
    static void WhenGamemodeReady(const Component* owner, std::function<void()> action);
    /// The game mode once it has been announced; empty before that and outside a match.
    static Ref<Gamemode_Main> ReadyGamemode();

    Ref<VelmoraSyncView> View() const { return Get<VelmoraSyncView>(); }

    /// The prefabs of the room's mode and of its match record.
    static std::string GameModeResources();
    static std::string PlayerOnServerResource();

    void AddPlayer(Ref<PlayerOnServer_Main> record);
    void RemovePlayer(Ref<PlayerOnServer_Main> record);
    bool HasPlayer(std::uint64_t playerID) const;
    /// Empty when that player has no record.
    Ref<PlayerOnServer_Main> GetPlayerByOwnerID(std::uint64_t playerID) const;
    int CountPlayer(Ref<PlayerOnServer_Main> record) const;
    /// Keeps only the last of each record's entries.
    void CheckPlayers();
    /// In the room, with or without a record.
    static bool ArePlayerOnServer(std::uint64_t playerID);
    bool MyPlayerAlreadyOnServer() const;

    /// Takes the mode's object, and adds its systems to `AllSystems`.
    void AdoptGamemode(SceneObject& mode);
    bool CheckAllSystems() const;

    /// Seconds between the mode's creation and the first check of the systems.
    float waitBeforeStart = 5;
    /// Where the mode and the records are created.
    Vec3 zero;
    Quat rot;

    std::vector<Ref<GameMode_Base>> AllSystems;
    /// Rounds may start.
    bool SyncAllWeAreReady = false;
    /// The game mode may be used.
    bool GamemodeReady = false;
    Ref<SceneObject> GameMode;
    std::vector<Ref<PlayerOnServer_Main>> PlayersOnServer;
    /// Raised again after each change of master; `WhenGamemodeReady` runs only once.
    VoidMethod OnGamemodeSpawned;

private:
    void AwakeMe() override;

    Routine PrepareGamemode();
    void PrepareGamemodeNOW();
    bool UseExistingGamemode();
    bool CreateGamemode();
    void AnnounceGamemode();
    Routine WaitBeforeStart();
    void SpawnMyPlayer();

    void InvokeGamemodeReady();
    Routine AwaitGamemode();
    void MarkGamemodeReady();
    void SyncReady() { SyncAllWeAreReady = true; }

    void OnMasterClientSwitched(const PlayerDataPacket& master);
    void OnPlayerConnected(const PlayerDataPacket& player);
    void OnPlayerDisconnected(const PlayerDataPacket& player);
    void OnLeftRoom();
    std::vector<Ref<GameMode_Base>> LivingSystems();

    RoutineHandle awaitingGamemode;
};

} // namespace game
