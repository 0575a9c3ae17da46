#include "network/internal/VelmoraNetworkMonoWorker.h"

#include "engine/scene/Scenes.h"
#include "engine/scene/TypeInfo.h"
#include "network/internal/Instantiation.h"
#include "network/internal/RemoteCalls.h"
#include "network/internal/State.h"
#include "network/internal/ViewRegistry.h"

namespace network {

using namespace VelmoraNetworkBackground;

REGISTER_COMPONENT(VelmoraNetworkMonoWorker, Component);

namespace {

struct GamePacketDispatch {
    void operator()(const RPCPacket& packet) const {
        if (const auto view = VelmoraSyncView::Find(packet.ViewID))
            RemoteCalls::ReadRPCPacket(*view, packet.Data);
        else
            Log::Error("[VelmoraNetworkBackground] Readed RPC but SyncView not found! Waiting {}",
                       Views.WaitingInstantiateContainers.size());
    }
    void operator()(const InstantiatePacket& packet) const { ReceiveInstantiation(packet); }
    void operator()(const RegisterSyncViewPacket& packet) const { Views.RegisterPlaced(packet); }
    void operator()(const DestroyPacket& packet) const { Views.DestroyView(packet.ViewID); }
    void operator()(const DestroyAllPacket& packet) const { Views.DestroyAll(packet.IncludeScene); }
    void operator()(const ClearPlayerPacket& packet) const { Views.DestroyPlayerViews(packet.PlayerID); }
    void operator()(const CustomDataPacket& packet) const {
        RaiseLogged(OnCustomDataReaded, packet.Key, packet.PlayerID, packet.Data);
    }
    void operator()(const SceneIDPacket& packet) const { UpdateSceneID(packet.SceneID, false); }

    ViewRegistry& Views = ViewRegistry::Get();
};

/// Runs the items queued so far, and returns how many have ever been.
std::uint64_t RunWorkItems(State& state) {
    std::vector<QueueDataHandler> items;
    std::uint64_t itemsQueued = 0;
    {
        const auto inbox = state.Inbox.Lock();
        items.swap(inbox->DataQueue);
        itemsQueued = inbox->ItemsQueued;
    }
    for (const QueueDataHandler& item : items) {
        try {
            item();
        } catch (const std::exception& error) {
            Log::Error("[QueueDataHandler] Error\nException in a network event: {}", error.what());
        }
    }
    return itemsQueued;
}

std::optional<GamePacket> TakeGamePacket(State& state, std::uint64_t itemsRun) {
    const auto inbox = state.Inbox.Lock();
    if (inbox->GamePackets.empty() || inbox->GamePackets.front().ItemsBefore > itemsRun) return std::nullopt;
    GamePacket packet = std::move(inbox->GamePackets.front().PacketObject);
    inbox->GamePackets.pop_front();
    return packet;
}

void RunMainThreadWork() {
    State& state = State::Get();
    if (state.MustResumeReading.exchange(false)) SetReadDataEnabled(true);
    if (!ReadDataEnabled()) return;
    const std::uint64_t itemsRun = RunWorkItems(state);
    while (ReadDataEnabled()) {
        const std::optional<GamePacket> packet = TakeGamePacket(state, itemsRun);
        if (!packet) break;
        std::visit(GamePacketDispatch(), *packet);
    }
}

} // namespace

void VelmoraNetworkMonoWorker::OnCreate() {
    Object().KeepAcrossScenes();
    Scenes::ActiveChanged().Add(this, &VelmoraNetworkMonoWorker::SceneChanged);
}

void VelmoraNetworkMonoWorker::OnUpdate() {
    RunMainThreadWork();
}

void VelmoraNetworkMonoWorker::OnQuit() {
    Log::Info("[VelmoraNetworkMonoWorker] OnApplicationQuit");
    State::Get().IsPlaying = false;
}

void VelmoraNetworkMonoWorker::OnDestroy() {
    Stop();
}

void VelmoraNetworkMonoWorker::SceneChanged(const std::string&, const std::string&) {
    if (!InRoom() || !IsMasterClient()) return;
    try {
        ClearOldSceneBuffer();
        RegisterSceneSyncViews();
    } catch (const std::exception& error) {
        Log::Error("[VelmoraNetworkMonoWorker] Scene registration SyncViews error!\n{}", error.what());
    }
}

} // namespace network
