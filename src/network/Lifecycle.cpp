// Starting and stopping the network, and the work of its thread.
#include "engine/content/Content.h"
#include "network/Serializers.h"
#include "network/ServerSettings.h"
#include "network/internal/RemoteCalls.h"
#include "network/internal/State.h"
#include "network/internal/VelmoraNetworkMonoWorker.h"
#include "network/internal/ViewRegistry.h"

namespace network {
namespace {

// Main thread only.
std::unique_ptr<ThreadHandler> networkThread;
Ref<SceneObject> mainThreadWorker;

void RunWork() {
    State& state = State::Get();
    // Both thread actions test this on each pass, so they stop touching the connections as soon as
    // play ends.
    if (!state.IsPlaying) return;
    state.LoadBalancer.RunWork();
    state.GameServer.RunWork();
    if (VelmoraNetwork::InRoom()) RemoteCalls::RunNetworkWork();
}

// Catches what a client throws while polling, so an error from the game server's events does not
// keep the load balancer from being polled in the same pass.
void Poll(ServerClient& client, std::string_view name) {
    try {
        client.PollEvents();
    } catch (const std::exception& error) {
        Log::Error("[VelmoraNetworkBackground] error in ReceiveWork(). {}.NetManager.PollEvents(); \n{}", name,
                   error.what());
    }
}

void ReceiveWork() {
    State& state = State::Get();
    if (!state.IsPlaying) return;
    Poll(state.GameServer, "GameServer");
    Poll(state.LoadBalancer, "LoadBalancer");
}

const SyncViewDatabase* LoadDatabase() {
    const auto asset = Content::Load<SyncViewDatabase>(SyncViewDatabase::AssetPath);
    if (!asset) Log::Error("[VelmoraNetwork] The resource {} is missing.", SyncViewDatabase::AssetPath);
    // The overrides below go into a copy, so the loaded asset keeps its own values. If the asset
    // is missing, the copy starts from the defaults, such as port 7777. An override that is not
    // set leaves the value as it is.
    auto* database = new SyncViewDatabase(asset ? *asset : SyncViewDatabase());
    const ServerSettings& run = ServerSettings::Current();
    database->ServerAddress = run.ServerAddress.value_or(database->ServerAddress);
    database->ServerPort = run.ServerPort.value_or(database->ServerPort);
    database->GameKey = run.GameKey.value_or(database->GameKey);
    return database;
}

} // namespace

const SyncViewDatabase& VelmoraNetwork::SyncViewDatabase() {
    static const auto* database = LoadDatabase(); // Never destroyed, like all that the network thread reads.
    return *database;
}

void VelmoraNetworkBackground::Init() {
    State& state = State::Get();
    if (state.Inited || !state.IsPlaying) return;
    VelmoraNetwork::SyncViewDatabase(); // Content is for the main thread: load it before the other one asks.
    // Stop leaves this object alone, so a second Init after a Stop finds it and does not make
    // another.
    if (!mainThreadWorker) {
        mainThreadWorker = SceneObject::Create("VelmoraNetwork MainThreadWorker");
        mainThreadWorker->Add<VelmoraNetworkMonoWorker>();
    }
    // Comes before the thread starts, so the built-in types are known by its first pass.
    Serializers::RegisterBuiltIn();
    state.Inited = true;
    networkThread = std::make_unique<ThreadHandler>(
        "Network Thread", std::vector<ThreadHandler::Action>{RunWork, ReceiveWork}, TickRate());
}

bool VelmoraNetworkBackground::Inited() {
    return State::Get().Inited;
}

void VelmoraNetworkBackground::Stop() {
    State& state = State::Get();
    if (!state.Inited) return;
    // The thread handler goes first, because its actions use the clients, the room and the
    // serializers that are taken down below.
    networkThread.reset();
    state.GameServer.LeaveRoom();
    state.GameServer.Stop();
    state.LoadBalancer.Stop();
    // This drops the game's own types as well as the built-in ones, so they must be registered
    // again before the next session uses them. Were the table kept, the next Init would log each
    // built-in type as already existing.
    Serializers::Clear();

    // The state object outlives the session, so each value is put back by hand; otherwise the next
    // Init would start with the old inbox, room and room list.
    state.Inbox.Set({});
    state.CurrentRoom.Set(nullptr);
    state.CachedRoomList.Set({});
    state.SceneID = 0;
    state.ReadDataEnabled = true;
    UpdateViewPool({}, {});
    ViewRegistry::Get().Forget();
    state.Inited = false;
}

bool VelmoraNetworkBackground::ReadDataEnabled() {
    return State::Get().ReadDataEnabled;
}

void VelmoraNetworkBackground::SetReadDataEnabled(bool enabled) {
    State::Get().ReadDataEnabled = enabled;
}

} // namespace network
