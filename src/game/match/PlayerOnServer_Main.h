#pragma once

#include "game/framework/CustomBehaviour.h"
#include "game/framework/Virtual.h"
#include "game/match/RoleInfo.h"

namespace game {

enum class PlayerType : std::uint8_t { NonSteam, Steam };

/// One player's record in a match: team, counters, avatar and character. Its owner creates it, and every client has a
/// copy that changes only through remote calls.
class PlayerOnServer_Main : public CustomBehaviour {
public:
    static void Describe(TypeInfo<PlayerOnServer_Main>& type);

    Ref<VelmoraSyncView> View() const { return Get<VelmoraSyncView>(); }

    std::string Name() const { return View()->Owner().PlayerName; }
    /// The name that the mode shows.
    virtual std::string GamemodeName() const { return Name(); }
    /// The friend ID.
    std::string UnicalGlobalToken() const { return View()->Owner().FriendID; }
    /// Negative when this record goes first: the highest score leads.
    int CompareTo(Ref<PlayerOnServer_Main> other) const;

    // Team.

    int TeamID() const { return teamID; }
    void ChangeTeam(int team);
    bool TeamSelected() const { return teamSelected; }
    void SetTeamSelected(bool selected);
    /// The team as last synchronised, else the mode's first. Null until the mode is there.
    const RoleInfo* Role();
    /// The team at the current index. Null, and logged, until the mode is there.
    const RoleInfo* getMyRole() const;

    // Counters. Any client may add; only the master resets.

    int Kills() const { return kills; }
    int Deaths() const { return deaths; }
    int Score() const { return score; }
    void SetKills(int value);
    void SetDeaths(int value);
    void SetScore(int value);
    void AddKill(int amount);
    void AddDeath(int amount);
    void AddScore(int amount);
    void ResetKills();
    void ResetDeaths();
    void ResetScore();
    /// For the role shop of a living character.
    void AddCredits(int amount);

    // Character.

    bool PlayerAlive() const { return spawnedPlayer && !PlayerMarkedDead; }
    void SetPlayerAlive(bool alive) { PlayerMarkedDead = !alive; }
    Ref<SceneObject> SpawnedPlayer() const { return spawnedPlayer; }
    void SetSpawnedPlayer(Ref<SceneObject> character);
    /// Where the player is; empty while dead.
    Ref<Transform> SpawnedPlayerMovableTransform() const;
    /// For the owner. A living character dies first.
    virtual void DoSpawnPlayer();
    /// The index of the point that a character appears on: of the points where no character stands, the one at the
    /// player's place in the room, counted on by the round, so that characters made at the same moment on different
    /// machines part; of all points when every one is taken.
    static std::size_t ChooseSpawnPoint(std::span<const Vec3> points, std::span<const Vec3> standing, std::size_t place,
                                        int round);
    void KillMyPlayer();
    /// For the master: removes the character without a death.
    void DestroyPlayer();
    void SetRagdoll(Ref<SceneObject> body);

    // Avatar, voice and profile; only the owner changes them.

    Asset<Picture> Avatar() const;
    Asset<Picture> AvatarTexture() const;
    const std::string& AvatarURL() const { return avatarURL; }
    void ChangeAvatar(const std::string& url);
    void ChangeAvatarFromDB(const std::string& name);
    void ChangeAvatarTexture(Asset<Picture> texture);
    const Bytes& CurrentVoiceChannels() const { return voiceChannels; }
    void ChangeVoiceChannel(const Bytes& channels);
    bool ListenThisChannel(std::uint8_t channel) const;
    bool AllMuted() const { return allMuted; }
    void ChangeAllMuted(bool muted);
    /// Switches `VoiceLocalDisabled`.
    void ChangeLocalVoiceDisabled() { VoiceLocalDisabled = !VoiceLocalDisabled; }
    void SyncPlayerType(PlayerType type);
    void SyncPlayerKarma();
    void ChangeName(const std::string& name);

    void InvokeOnTeamChanged(int team) const { OnTeamChanged.Raise(team); }
    void InvokeOnPlayerSpawned() const { OnPlayerSpawned.Raise(); }

    /// The owner's living character dies when its team changes.
    bool KillPlayerOnTeamChanged = false;

    std::uint64_t PlayerID = 0;
    int Karma = 1000;
    PlayerType ThisPlayerType = PlayerType::NonSteam;
    /// This client has muted the player.
    bool VoiceLocalDisabled = false;
    Ref<Gamemode_Main> GameMode;
    Ref<PlayerGameModeController> Player;
    Ref<Transform> SpawnedPlayerTransform;
    /// The body left by the last death.
    Ref<SceneObject> Ragdoll;

    VoidIntMethod OnTeamChanged;
    /// Both only on the owner.
    VoidMethod OnPlayerSpawned;
    VoidAttackerInfo OnPlayerDead;

protected:
    void StartMe() override;
    void OnDestroy() override;

    virtual void DoGamemodeReady();
    virtual void DoUpdate();
    virtual void onPlayerDead(const AttackerInfo& attacker);

    /// Calls one of the record's remote methods on every client, late joiners included.
    template <class... Values>
    void Publish(std::string_view method, const Values&... values) {
        View()->RPC(method, *this, RpcTarget::AllBuffered, values...);
    }

private:
    void DoOtherGamemodeReady() { LinkGamemode(); }
    void LinkGamemode();
    void AnnounceProfile();
    void UpdateFriend();

    void SyncTeam(int team);
    void syncTeamSelected(bool selected, int team);
    void SyncKill(int amount);
    void SyncDeath(int amount);
    void SyncAddScore(int amount);
    void SyncResetKills() { kills = 0; }
    void SyncResetDeath() { deaths = 0; }
    void SyncResetScore() { score = 0; }
    void SyncVoiceChannel(const Bytes& channels) { voiceChannels = channels; }
    void SyncAllMuted(bool muted) { allMuted = muted; }
    void SyncAvatar(const std::string& url);
    void SyncAvatarTexture(const Bytes& png);
    void syncPlayerType(std::uint8_t type) { ThisPlayerType = static_cast<PlayerType>(type); }
    void syncPlayerKarma(int karma) { Karma = karma; }
    void SyncName(const std::string& name);
    void destroyPlayer();
    void SyncRagdoll(std::uint32_t viewID);
    void SyncPlayerToAll(std::uint32_t viewID);
    void syncAddCredits(int amount);

    bool hasGamemode = false;
    int teamID = -1;
    bool teamSelected = false;
    /// The index of the team that `Role` gives; -1 until one is known.
    int roleTeam = -1;
    int kills = 0, deaths = 0, score = 0;
    Ref<SceneObject> spawnedPlayer;
    bool PlayerMarkedDead = false;
    std::string avatarURL;
    Asset<Picture> DirectAvatar;
    Bytes voiceChannels;
    bool allMuted = false;
};

/// The same records, highest score first; equals keep their order.
std::vector<Ref<PlayerOnServer_Main>> SortedByScore(std::vector<Ref<PlayerOnServer_Main>> records);

} // namespace game
