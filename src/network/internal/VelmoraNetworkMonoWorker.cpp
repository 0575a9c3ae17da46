#include "network/internal/VelmoraNetworkMonoWorker.h"

#include "engine/scene/Scenes.h"
#include "engine/scene/TypeInfo.h"
#include "network/internal/Instantiation.h"
#include "network/internal/RemoteCalls.h"
#include "network/internal/State.h"
#include "network/internal/ViewRegistry.h"

#include <chrono>
#include <map>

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

/// Whoever a packet says it comes from: the server sets or checks it for all but a call, whose is its view's owner.
std::uint64_t SenderOf(const GamePacket& packet) {
    return std::visit(
        [](const auto& body) -> std::uint64_t {
            if constexpr (requires { body.PlayerID; })
                return body.PlayerID;
            else
                return 0;
        },
        packet);
}

/// Writes why a packet was dropped, at most once a second for each sender and kind, so that a peer sending a stream
/// of bad packets cannot flood the log; how many were left out is told by the next line of that sender and kind, or
/// a second after the last.
class DropReport {
public:
    void operator()(const GamePacket& packet, const std::exception& error) {
        const Clock::time_point now = Clock::now();
        const std::pair key(SenderOf(packet), packet.index());
        Line& line = lines[key];
        if (line.LeftOut >= 0 && now - line.Written < Pause) {
            ++line.LeftOut;
            return;
        }
        const int leftOut = std::max(line.LeftOut, 0);
        const auto type = std::visit([](const auto& body) { return std::decay_t<decltype(body)>::PacketType; }, packet);
        line = {now, 0, fmt::format("{} from player {}", ToString(type), key.first)};
        const std::string dropped =
            line.What + (leftOut ? fmt::format(" ({} more dropped before)", leftOut) : std::string());
        if (dynamic_cast<const ProtocolError*>(&error))
            Log::Error("[VelmoraNetworkBackground] Dropped {}: {}", dropped, error.what());
        else
            Log::Exception(fmt::format("the handling of {}", dropped), error);
    }

    /// Tells of those left out once their sender and kind have been quiet for a second, and forgets what is told.
    void Flush() {
        if (lines.empty()) return;
        const Clock::time_point now = Clock::now();
        for (auto entry = lines.begin(); entry != lines.end();) {
            Line& line = entry->second;
            if (now - line.Written < Pause) {
                ++entry;
            } else if (line.LeftOut <= 0) {
                entry = lines.erase(entry);
            } else {
                Log::Error("[VelmoraNetworkBackground] Dropped {} more of {}", line.LeftOut, line.What);
                line = {now, 0, std::move(line.What)};
                ++entry;
            }
        }
    }

private:
    using Clock = std::chrono::steady_clock;
    static constexpr std::chrono::seconds Pause{1};

    struct Line {
        Clock::time_point Written;
        /// -1 until the first line is written.
        int LeftOut = -1;
        std::string What;
    };
    std::map<std::pair<std::uint64_t, std::size_t>, Line> lines;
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
    static DropReport reportDrop;
    while (ReadDataEnabled()) {
        const std::optional<GamePacket> packet = TakeGamePacket(state, itemsRun);
        if (!packet) break;
        // One bad packet costs only itself: those behind it are handled in this frame all the same.
        try {
            std::visit(GamePacketDispatch(), *packet);
        } catch (const std::exception& error) {
            reportDrop(*packet, error);
        }
    }
    reportDrop.Flush();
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
