/*
 * Takes a match scene from loading to play and keeps the list of player records. The master client
 * finds or creates the mode object, announces it, and sends SyncReady once every system in
 * AllSystems has set ReadyToStart. The announcement sets GamemodeReady on each client and raises
 * OnGamemodeSpawned, which releases the actions held by WhenGamemodeReady. Each client spawns its
 * own player record on a separate timer, so a record may exist before the mode does. Later,
 * network events for joining, leaving and a change of master are passed on to the same systems.
 */
#include "game/match/MainModeLoad.h"

#include "core/Text.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/loading/SceneLoadingManager.h"
#include "game/match/CurrentMenu.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/social/chat/ChatControl.h"

#include <algorithm>

namespace game {

namespace {

constexpr float PrepareDelay = 0.3f;
/// How long an announcement of the mode waits for the mode itself, and how often it looks.
constexpr float GamemodeGrace = 10;
constexpr float GamemodePoll = 0.1f;

std::string RoomModeName() {
    const Asset<GamemodeDB> mode = Virtual::getGamemode();
    // Without a mode the name is that of GamemodeType::None, so the resource names built from it
    // still have their usual form.
    return std::string(EnumName(mode ? mode->GamemodeType : GamemodeType::None));
}

} // namespace

REGISTER_COMPONENT(GameMode_Base, CustomBehaviour);
REGISTER_COMPONENT(MainModeLoad, CustomBehaviour);

void GameMode_Base::Describe(TypeInfo<GameMode_Base>& type) {
    type.State("ReadyToStart", &GameMode_Base::ReadyToStart);
}

void MainModeLoad::Describe(TypeInfo<MainModeLoad>& type) {
    type.Field("waitBeforeStart", &MainModeLoad::waitBeforeStart)
        .Field("zero", &MainModeLoad::zero)
        .Field("rot", &MainModeLoad::rot)
        .State("GamemodeReady", &MainModeLoad::GamemodeReady)
        .State("SyncAllWeAreReady", &MainModeLoad::SyncAllWeAreReady)
        .State("PlayersOnServer", &MainModeLoad::PlayersOnServer)
        .State("AllSystems", &MainModeLoad::AllSystems)
        .Action("PrepareGamemode", &MainModeLoad::PrepareGamemode)
        .Action("SpawnMyPlayer", &MainModeLoad::SpawnMyPlayer)
        .Remote("InvokeGamemodeReady", &MainModeLoad::InvokeGamemodeReady, FromMaster)
        .Remote("SyncReady", &MainModeLoad::SyncReady, FromMaster);
}

// Runs the action at once when the mode is ready, otherwise at the next OnGamemodeSpawned. In a
// scene without a loader the action is dropped.
void MainModeLoad::WhenGamemodeReady(const Component* owner, std::function<void()> action) {
    const Ref<MainModeLoad> loader = Scenes::FindFirst<MainModeLoad>();
    if (!loader) return;
    if (loader->GamemodeReady) return action();
    loader->OnGamemodeSpawned.Add(owner, [pending = std::move(action)]() mutable {
        // The event can be raised again, for instance after a change of master. Emptying the
        // stored action before calling it makes it run once at most, even if the action itself
        // leads to another raise.
        if (pending) std::exchange(pending, nullptr)();
    });
}

Ref<Gamemode_Main> MainModeLoad::ReadyGamemode() {
    // Stays null until the announcement has been handled, even if the mode object already exists.
    return instance && instance->GamemodeReady ? Virtual::v->GameModeBase() : nullptr;
}

std::string MainModeLoad::GameModeResources() {
    return "Gamemode_" + RoomModeName();
}

std::string MainModeLoad::PlayerOnServerResource() {
    return "PlayerOnServer_" + RoomModeName();
}

void MainModeLoad::AwakeMe() {
    if (SwitchOffIfAPlayersCopy()) return;
    // Finds the systems already in the scene; those under the mode object are added by
    // AdoptGamemode.
    AllSystems = Scenes::FindAll<GameMode_Base>();
    VelmoraNetwork::OnMasterClientSwitched.Add(this, &MainModeLoad::OnMasterClientSwitched);
    VelmoraNetwork::OnPlayerDisconnected.Add(this, &MainModeLoad::OnPlayerDisconnected);
    VelmoraNetwork::OnPlayerConnected.Add(this, &MainModeLoad::OnPlayerConnected);
    VelmoraNetwork::OnLeftRoom.Add(this, &MainModeLoad::OnLeftRoom);
    Virtual::v->MainModeLoad = instance = this;

    if (!Virtual::onServer()) return SceneLoadingManager::LoadLocalScene("Menu");
    // LevelChange::Receive switched message handling off before loading this scene. It comes back
    // on only after the subscriptions above, so their events aren't missed.
    Virtual::SetMessageSending(true);
    // When no mode exists yet, the master creates it after about 1.3 seconds, 0.3 here and 1 in
    // PrepareGamemode. Player records are spawned after 1 second, so code that runs with a record
    // can't assume a mode.
    if (Virtual::isServer()) InvokeAfter("PrepareGamemode", PrepareDelay);
    InvokeAfter("SpawnMyPlayer", 1);
}

void MainModeLoad::AddPlayer(Ref<PlayerOnServer_Main> record) {
    if (CountPlayer(record) == 0) PlayersOnServer.push_back(record);
}

void MainModeLoad::RemovePlayer(Ref<PlayerOnServer_Main> record) {
    std::erase(PlayersOnServer, record);
}

bool MainModeLoad::HasPlayer(std::uint64_t playerID) const {
    return static_cast<bool>(GetPlayerByOwnerID(playerID));
}

Ref<PlayerOnServer_Main> MainModeLoad::GetPlayerByOwnerID(std::uint64_t playerID) const {
    for (const auto& record : PlayersOnServer)
        if (record && record->PlayerID == playerID) return record;
    return {};
}

int MainModeLoad::CountPlayer(Ref<PlayerOnServer_Main> record) const {
    return static_cast<int>(std::count(PlayersOnServer.begin(), PlayersOnServer.end(), record));
}

// Drops an entry while the same record still occurs further on, so the last one stays: A, B, A
// becomes B, A.
void MainModeLoad::CheckPlayers() {
    for (auto entry = PlayersOnServer.begin(); entry != PlayersOnServer.end();)
        entry = CountPlayer(*entry) > 1 ? PlayersOnServer.erase(entry) : entry + 1;
}

// Asks the network's player list, while HasPlayer asks the records. A player can be in the first
// before having one of the second.
bool MainModeLoad::ArePlayerOnServer(std::uint64_t playerID) {
    return std::ranges::any_of(VelmoraNetwork::PlayerList(),
                               [&](const auto& player) { return player.PlayerID == playerID; });
}

bool MainModeLoad::MyPlayerAlreadyOnServer() const {
    return std::ranges::any_of(PlayersOnServer, [](const auto& record) { return record && record->View()->IsMine(); });
}

// Both the loader and Gamemode_Main::StartMe call this for the same object, so systems already
// listed are skipped.
void MainModeLoad::AdoptGamemode(SceneObject& mode) {
    GameMode = mode;
    for (const auto& system : mode.GetAllInChildren<GameMode_Base>())
        if (std::find(AllSystems.begin(), AllSystems.end(), system) == AllSystems.end()) AllSystems.push_back(system);
}

bool MainModeLoad::CheckAllSystems() const {
    // An empty entry counts as ready, so a system that has gone can't hold back the start.
    return std::ranges::all_of(AllSystems, [](const auto& system) { return !system || system->ReadyToStart; });
}

std::vector<Ref<GameMode_Base>> MainModeLoad::LivingSystems() {
    std::erase(AllSystems, Ref<GameMode_Base>());
    // Returns a copy, so a system that causes AllSystems to change while it's being notified
    // doesn't disturb the caller's loop.
    return AllSystems;
}

Routine MainModeLoad::PrepareGamemode() {
    if (UseExistingGamemode()) co_return;
    co_await Seconds(1);
    if (!CreateGamemode()) co_return;
    co_await EndOfFrame();
    AnnounceGamemode();
}

// The same steps without the waits, for a new master that has to have a mode before it sends its
// messages.
void MainModeLoad::PrepareGamemodeNOW() {
    if (!UseExistingGamemode() && CreateGamemode()) AnnounceGamemode();
}

bool MainModeLoad::UseExistingGamemode() {
    const auto mode = Scenes::FindFirst<Gamemode_Main>();
    if (!mode) return false;
    AdoptGamemode(mode->Object());
    Virtual::v->GlobalInGameEvents().InvokeOnGameModeSpawned();
    return true;
}

bool MainModeLoad::CreateGamemode() {
    const Ref<SceneObject> mode = Virtual::InstantiateSceneObject(GameModeResources(), zero, rot);
    if (mode) AdoptGamemode(*mode);
    return static_cast<bool>(mode);
}

void MainModeLoad::AnnounceGamemode() {
    Virtual::v->GlobalInGameEvents().InvokeOnGameModeSpawned();
    Start(WaitBeforeStart());
    Send("InvokeGamemodeReady", RpcTarget::AllBuffered);
}

// Looks once a second with no time limit: a single system whose ReadyToStart stays false holds
// back SyncReady, and with it the first round.
Routine MainModeLoad::WaitBeforeStart() {
    co_await Seconds(waitBeforeStart);
    while (!CheckAllSystems()) co_await Seconds(1);
    Send("SyncReady", RpcTarget::AllBuffered);
}

void MainModeLoad::SpawnMyPlayer() {
    // Keeps a client that already owns a record from spawning a second one.
    const bool exists = MyPlayerAlreadyOnServer();
    Log::Debug("PlayerSpawn already exist {}", BoolText(exists));
    if (!exists && Virtual::Instantiate(PlayerOnServerResource(), zero, rot))
        Virtual::v->GlobalInGameEvents().InvokeOnMyPlayerOnServerSpawned();
}

void MainModeLoad::InvokeGamemodeReady() {
    Log::Debug("InvokeGamemodeReady");
    // The master's mode reaches every client before its announcement. One that comes first was sent by a changed
    // client, or on the map before, and waits a while for the mode rather than sending the players out of the room.
    // When no mode comes, the master's own announcement is still to come after its mode, and this one is dropped.
    if (Virtual::v->GameModeBase()) return MarkGamemodeReady();
    if (!awaitingGamemode.IsRunning()) awaitingGamemode = Start(AwaitGamemode());
}

Routine MainModeLoad::AwaitGamemode() {
    // With these constants it looks about 100 times, and stops as soon as the mode appears.
    for (float waited = 0; waited < GamemodeGrace && !Virtual::v->GameModeBase(); waited += GamemodePoll)
        co_await Seconds(GamemodePoll);
    if (Virtual::v->GameModeBase()) {
        MarkGamemodeReady();
        co_return;
    }
    Log::Warning("The game mode was announced, but none came in {} seconds; the announcement is dropped",
                 GamemodeGrace);
}

void MainModeLoad::MarkGamemodeReady() {
    // A second announcement may find the mode while the wait begun by the first still runs.
    // Stopping that wait keeps it from raising the event again.
    awaitingGamemode.Stop();
    // Set before the event, so a handler that calls ReadyGamemode or WhenGamemodeReady already
    // finds the mode ready.
    GamemodeReady = true;
    OnGamemodeSpawned.RaiseGuarded("OnGamemodeSpawned");
}

void MainModeLoad::OnMasterClientSwitched(const PlayerDataPacket& master) {
    // The event arrives on every client, but only the new master takes over.
    if (!Virtual::isServer()) return;
    // The mode comes first, since the announcement below is only useful where one exists.
    // SyncReady is sent directly here, without waiting for the systems' flags.
    PrepareGamemodeNOW();
    Send("SyncReady", RpcTarget::AllBuffered);
    Send("InvokeGamemodeReady", RpcTarget::AllBuffered);
    for (const auto& system : LivingSystems()) system->ReadyToChangeMasterClient(master.PlayerID);
}

void MainModeLoad::OnPlayerConnected(const PlayerDataPacket& player) {
    for (const auto& system : LivingSystems()) system->PlayerConnected();
    Log::Info("OnPlayerConnected {}", player.PlayerName);
}

void MainModeLoad::OnPlayerDisconnected(const PlayerDataPacket& player) {
    // An empty reference as argument clears out the entries that no longer lead to a record.
    RemovePlayer({});
    for (const auto& system : LivingSystems()) system->PlayerDisconnected();
    // Each client gets this event, but only the one that owns the loader's view passes the name to
    // the chat.
    if (View()->IsMine()) Virtual::v->Chat()->PlayerWasDisconnected(player.PlayerName);
}

void MainModeLoad::OnLeftRoom() {
    CurrentMenu::instance->OpenMainMenu();
}

} // namespace game
