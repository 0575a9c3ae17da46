/*
 * Starts the hub and passes most other requests on to `VelmoraNetwork`, adding what the game needs
 * around them. On creation it applies the stored settings, registers itself as `v`, listens for
 * refused connections and takes the start time. The static `refused` flag links that listener to
 * `Connect`, which does nothing while it is set, and to `ConnectAgain`, which clears it. The
 * player's name and friend ID live in the save record and are handed to the network just before
 * connecting.
 */
#include "game/framework/Virtual.h"

#include "engine/audio/Audio.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/Singleton.h"
#include "game/framework/resources/ObjectInPool.h"
#include "game/profile/SaveController.h"
#include "game/profile/accounts/AccountProcess.h"
#include "network/VelmoraNetworkBackground.h"

namespace game {
namespace {

constexpr int DefaultFrameCap = 130;
constexpr float PhysicsStep = 0.02f;

void ApplyStoredSettings() {
    // Without a stored volume the current one is set again, so nothing changes.
    Audio::SetMasterVolume(Preferences::GetFloat("AudioVolume", Audio::MasterVolume()));
    // A stored cap of 0 is overwritten with 130 before it is read back below, so 0 never reaches
    // the screen from here.
    if (Preferences::GetInt("MaxFPS", DefaultFrameCap) == 0) Preferences::SetInt("MaxFPS", DefaultFrameCap);
    Screen::SetFrameCap(Preferences::GetInt("MaxFPS", DefaultFrameCap));
}

} // namespace

REGISTER_COMPONENT(Virtual, Component);

void ServerGameSetting::Describe(TypeInfo<ServerGameSetting>& type) {
    type.Field("Key", &ServerGameSetting::Key).Field("Value", &ServerGameSetting::Value);
}

void Virtual::Describe(TypeInfo<Virtual>& type) {
    type.Field("HasMain", &Virtual::HasMain)
        .Field("MainGamemode", &Virtual::MainGamemode)
        .Field("GooglePlayStoreURL", &Virtual::GooglePlayStoreURL)
        .State("NetworkReady", [](Virtual&) { return NetworkReady(); })
        .State("onServer", [](Virtual&) { return onServer(); })
        .State("isServer", [](Virtual&) { return isServer(); })
        .State("PlayerID", [](Virtual&) { return VelmoraNetwork::PlayerID(); })
        .State("PlayerListCount", [](Virtual&) { return PlayerListCount(); })
        .State("ServerName", [](Virtual&) { return ServerName(); })
        .State("Gamemode",
               [](Virtual&) {
                   const Asset<GamemodeDB> mode = getGamemode();
                   return mode ? std::string(EnumName(mode->GamemodeType)) : std::string();
               })
        .State("StartTime", [](Virtual&) { return StartTime.Seconds; })
        .State("SpawnedPlayer", &Virtual::SpawnedPlayer)
        .State("GetMyName", &Virtual::GetMyName)
        .Action("Connect", &Virtual::Connect);
}

void Virtual::OnCreate() {
    ApplyStoredSettings();
    // The settings above are applied even by a hub that fails to register; the listener, the
    // physics step and the start time belong to the registered one alone.
    if (!RegisterForTheRun(v, *this)) return;
    VelmoraNetwork::OnConnectionRefused.Add(this, [] { refused = true; });
    Time::SetFixedStep(PhysicsStep);
    // This may ask three sources in turn, each limited to 1.5 seconds, so creation can stand still
    // for about 4.5 seconds.
    StartTime = GetNistTime();
}

Ref<SaveController> Virtual::Save() {
    return SaveController::instance;
}

std::string Virtual::GetMyName() {
    if (!Save()) return "";
    // A reference, so a generated name is written into the record and later calls return the same
    // one.
    std::string& name = Save()->Data.Profile.PlayerName;
    if (name.empty()) name = GenerateName();
    return name;
}

void Virtual::SetMyName(std::string name) {
    Save()->Data.Profile.PlayerName = std::move(name);
}

std::string Virtual::GenerateName() {
    return AccountProcess::currentInstance->PlayerName();
}

const std::vector<Asset<GamemodeDB>>& Virtual::Gamemodes() {
    return ObjectInPool::GamemodesDB().AllGamemodes;
}

Asset<AppearanceDB> Virtual::GetAppearanceDB(AppearanceType type) {
    // The slot `Hat`, for example, loads the catalogue "Hat_DB".
    return Content::Load<AppearanceDB>(fmt::format("{}_DB", EnumName(type)));
}

void Virtual::Connect() {
    // The lobby asks every few seconds; with a refused key, that would only fill the log.
    if (refused) return;
    // The ID must be updated before it is read, and both it and the name must be set before
    // `ConnectToLB`.
    Guarded("preparing the friend ID", [] {
        Save()->Data.FriendsHander.UpdateFriendID();
        VelmoraNetwork::SetFriendID(Save()->Data.FriendsHander.MyFriendID);
    });
    Guarded("preparing the name", [this] { VelmoraNetwork::SetPlayerName(GetMyName()); });
    const SyncViewDatabase& settings = VelmoraNetwork::SyncViewDatabase();
    VelmoraNetwork::ConnectToLB(settings.ServerAddress, settings.ServerPort, settings.GameKey);
}

void Virtual::ConnectAgain() {
    // The flag has to go first, or `Connect` would return at once.
    refused = false;
    Connect();
}

void Virtual::Disconnect(bool connectionLost) {
    // Leaving an offline game keeps the earlier "ConnectionLost" value.
    if (!offlineMode()) MonoExtensions::SetBool("ConnectionLost", connectionLost);
    VelmoraNetwork::LeaveRoom();
}

void Virtual::SetMessageSending(bool enabled) {
    VelmoraNetworkBackground::SetReadDataEnabled(enabled);
}

void Virtual::Destroy(Ref<SceneObject> object) {
    // Outside a room an empty reference is ignored.
    if (onServer())
        VelmoraNetwork::Destroy(object);
    else if (object)
        object->Destroy();
}

Ref<SceneObject> Virtual::Instantiate(const SceneObject& original, Vec3 position, Quat rotation) {
    // Only the name is passed on, so changes made to `original` do not reach the new object.
    return Instantiate(original.Name(), position, rotation);
}

Ref<SceneObject> Virtual::Instantiate(std::string_view resource, Vec3 position, Quat rotation) {
    return VelmoraNetwork::Instantiate(resource, position, rotation);
}

Ref<SceneObject> Virtual::InstantiateGlobal(std::string_view resource, Vec3 position, Quat rotation, ByteView data) {
    return VelmoraNetwork::Instantiate(resource, position, rotation, MonoExtensions::convertArray(data));
}

Ref<SceneObject> Virtual::InstantiateSceneObject(std::string_view resource, Vec3 position, Quat rotation,
                                                 Arguments data) {
    return VelmoraNetwork::Instantiate(resource, position, rotation, std::move(data), true);
}

Json Virtual::ParseJson(ByteView bytes) {
    // Empty data gets its own log line, which tells it apart from malformed text.
    if (bytes.empty()) {
        Log::Error("Zero data deserialization");
        throw std::runtime_error("Json zero data deserialization");
    }
    return Json::Parse(ToText(bytes));
}

} // namespace game
