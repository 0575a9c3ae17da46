#pragma once

#include "game/framework/DateTime.h"
#include "game/framework/GlobalInGame.h"
#include "game/framework/catalogues/AppearanceDB.h"
#include "game/framework/catalogues/GamemodeDB.h"
#include "network/Network.h"

namespace engine {
class HttpRequest;
}

namespace game {

class ChatControl;
class Gamemode_Main;
class MainModeLoad;
class Mobile;
class PlayerGameModeController;
class PlayerOnServer_Main;
class SaveController;
class TimeUpdater;

enum class GamePlatform { PC, Android, Ios };

/// One rule that a room's creator publishes.
struct ServerGameSetting {
    static void Describe(TypeInfo<ServerGameSetting>& type);

    std::string Key;
    std::string Value;
};

/// The global hub, reached through `Virtual::v`: the running match's objects, the room, and the network.
class Virtual : public Component {
public:
    static void Describe(TypeInfo<Virtual>& type);

    static inline Ref<Virtual> v;

    /// Chooses among per-platform content.
    static constexpr GamePlatform Platform = GamePlatform::Android;
    /// The content's version.
    static constexpr std::string_view CurrentVersion = "2";
    /// The network time when the hub was created.
    static inline DateTime StartTime;
    /// The weapons, as the main menu publishes them.
    static inline std::vector<MenuWeaponInfo> Weapon;

    bool HasMain = false;
    GamemodeType MainGamemode = GamemodeType::None;
    std::string GooglePlayStoreURL;

    // The match. Each object stores itself here; the accessors search the scene for one that has not yet.

    Ref<Mobile> mobile;
    Ref<ChatControl> chat;
    Ref<game::MainModeLoad> MainModeLoad;
    Ref<Gamemode_Main> gameModeBase;
    Ref<TimeUpdater> TimeUpdate;
    Ref<PlayerOnServer_Main> myPlayer;
    /// The local player's character.
    Ref<SceneObject> SpawnedPlayer;
    Ref<PlayerGameModeController> PlayerGameModeControllerBase;

    Ref<ChatControl> Chat();
    Ref<game::MainModeLoad> SafeMainModeLoad();
    Ref<Gamemode_Main> GameModeBase();
    /// The local player's match record.
    Ref<PlayerOnServer_Main> MyPlayer();
    GlobalInGame& GlobalInGameEvents() { return globalInGameEvents; }

    /// Removes an object when the round ends, or after that time when it is limited.
    void ClearOnRoundEnd(Ref<SceneObject> object, bool networked, bool timeLimited, float timeToDestroy);

    // The player.

    /// The registered controller; empty before the main menu.
    static Ref<SaveController> Save();
    /// Empty while no record is loaded. A record without a name gets the account's.
    std::string GetMyName();
    void SetMyName(std::string name);
    static std::string GenerateName();

    // Catalogues.

    /// An index into this list is a game mode ID.
    static const std::vector<Asset<GamemodeDB>>& Gamemodes();
    /// Null when the slot has no catalogue.
    static Asset<AppearanceDB> GetAppearanceDB(AppearanceType type);

    // The network.

    /// Connects to the load balancer; after the server has refused this game, only `ConnectAgain` tries once more.
    void Connect();
    /// The player's own request to connect, which tries even after a refusal.
    void ConnectAgain();
    /// The server refused the last connection, and nobody has asked to try again since.
    static bool Refused() { return refused; }
    void DisconnectNetwork() { VelmoraNetwork::Disconnect(); }
    /// Leaves the room.
    void Disconnect(bool connectionLost);
    void Join(const RoomData& room) { VelmoraNetwork::JoinRoom(room, ""); }
    /// Creates and joins a room; starts connecting instead when not connected. An ID of -1 is drawn at random.
    void CreateServer(const std::string& ServerName, unsigned MaxPlayers, int GamemodeID, int MapID,
                      const std::string& MapName, const std::string& AddativeData, const std::string& Password,
                      bool usePassword, const std::vector<ServerGameSetting>& GameSettings, const std::string& Version);

    static bool NetworkReady() { return VelmoraNetwork::IsConnectedAndReady(); }
    static bool ConnectedToLB() { return VelmoraNetwork::IsConnectedToLB(); }
    /// The local player is the master client.
    static bool isServer() { return VelmoraNetwork::IsMasterClient(); }
    /// Both: in a room.
    static bool onServer() { return VelmoraNetwork::InRoom(); }
    static bool inNetwork() { return VelmoraNetwork::InRoom(); }
    static bool offlineMode() { return VelmoraNetwork::OfflineMode(); }
    static double GetServerTime() { return VelmoraNetwork::GetTime(); }
    static void SetMessageSending(bool enabled);
    static void RemoveRPCs(Ref<VelmoraSyncView> view) { VelmoraNetwork::RemoveRPCs(view); }

    /// For everyone in a room, locally outside one.
    static void Destroy(Ref<SceneObject> object);
    static void Destroy(Ref<VelmoraSyncView> view) { VelmoraNetwork::Destroy(view); }

    // Each creates a prefab on every client.
    static Ref<SceneObject> Instantiate(const SceneObject& original, Vec3 position, Quat rotation);
    static Ref<SceneObject> Instantiate(std::string_view resource, Vec3 position, Quat rotation);
    static Ref<SceneObject> InstantiateGlobal(std::string_view resource, Vec3 position, Quat rotation,
                                              ByteView data = {});
    /// The object belongs to the room.
    static Ref<SceneObject> InstantiateSceneObject(std::string_view resource, Vec3 position, Quat rotation,
                                                   Arguments data = {});

    // The current room. Its entries come from other players: a missing or bad one gives -1, null or the empty text.

    /// The value of the room's `GamemodeType`.
    static int getGamemodeID();
    static int getMapID();
    static Asset<GamemodeDB> getGamemode();
    static const GamemodeMapDB* getMap();
    static std::string ServerShowMapName();
    static std::vector<GamemodeMapDB> GetAllMaps();
    static std::string ServerName();
    static int MaxPlayers();
    static std::string GetGameSetting(std::string_view key, std::string_view fallback);
    static int PlayerListCount() { return VelmoraNetwork::CountOfPlayersInRoom(); }

    // Connectivity and time.

    void StartPing();
    bool PingIsDone() const;
    bool PingInProgress() const { return !PingIsDone(); }
    /// Answers from the last check that had finished, never from one that it starts.
    bool ThereIsNetwork(bool startNewPing);
    /// The network's time in the device's zone, or the smallest value when every source fails. It blocks.
    static DateTime GetNistTime();

    // Records as UTF-8 JSON.

    template <class T>
    static Bytes Serialize(const T& record) {
        return ToBytes(ToJson(record).Dump());
    }
    /// Throws `std::runtime_error` for empty or malformed data. A field that cannot be read keeps its default, with a
    /// line in `repairs`.
    template <class T>
    static T Deserialize(ByteView bytes, std::vector<std::string>* repairs = nullptr) {
        return FromJson<T>(ParseJson(bytes), repairs);
    }

private:
    void OnCreate() override;

    static Json ParseJson(ByteView bytes);

    static inline bool refused = false;

    GlobalInGame globalInGameEvents;
    std::shared_ptr<const HttpRequest> pingRequest;
    bool LastNetworkHas = false;
};

} // namespace game
