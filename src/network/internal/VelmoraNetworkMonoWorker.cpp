#include "network/internal/VelmoraNetworkMonoWorker.h"

#include "core/ThrottledReport.h"
#include "engine/scene/Scenes.h"
#include "engine/scene/TypeInfo.h"
#include "network/internal/Instantiation.h"
#include "network/internal/RemoteCalls.h"
#include "network/internal/State.h"
#include "network/internal/ViewRegistry.h"
#include "protocol/Budgets.h"

#include <stdexcept>
#include <string>
#include <string_view>

namespace network {

using namespace VelmoraNetworkBackground;

REGISTER_COMPONENT(VelmoraNetworkMonoWorker, Component);

namespace {

struct GamePacketDispatch {
    void operator()(const RPCPacket& packet) const {
        // The server has written the caller into the packet.
        if (const auto view = Views.Lookup(packet.ViewID))
            return RemoteCalls::ReadRPCPacket(*view, packet.Data, packet.PlayerID);
        throw ProtocolError(
            fmt::format("[VelmoraNetworkBackground] Readed RPC but SyncView not found! View {} Waiting {}",
                        packet.ViewID, Views.WaitingInstantiateContainers.size()));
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

/// Whoever a packet comes from, as the server has set or checked it.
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

/// The start of why a packet was dropped: a peer chooses how many values a call has, and each can lengthen the reason.
std::string Clipped(std::string_view reason) {
    constexpr std::size_t Most = 320;
    if (reason.size() <= Most) return std::string(reason);
    std::size_t end = Most;
    while (end > 0 && (static_cast<unsigned char>(reason[end]) & 0xC0) == 0x80) --end; // Never half a character.
    return fmt::format("{}... ({} bytes)", reason.substr(0, end), reason.size());
}

/// Writes why a packet was dropped, at most once a second for each sender and kind, so that a peer sending a stream
/// of bad packets cannot flood the log; how many were left out is told by the next line of that sender and kind, or
/// a second after the last.
class DropReport {
public:
    void operator()(const GamePacket& packet, const std::exception& error) {
        const std::uint64_t sender = SenderOf(packet);
        const auto type = std::visit([](const auto& body) { return std::decay_t<decltype(body)>::PacketType; }, packet);
        std::string what;
        const std::optional<int> leftOut = report.Take({sender, packet.index()}, [&] {
            what = fmt::format("{} from player {}", ToString(type), sender);
            return what;
        });
        if (!leftOut) return;
        const std::string dropped = what + (*leftOut ? fmt::format(" ({} more dropped before)", *leftOut) : "");
        if (dynamic_cast<const ProtocolError*>(&error))
            Log::Error("[VelmoraNetworkBackground] Dropped {}: {}", dropped, Clipped(error.what()));
        else
            Log::Exception(fmt::format("the handling of {}", dropped), std::runtime_error(Clipped(error.what())));
    }

    /// Tells of those left out once their sender and kind have been quiet for a second, and forgets what is told.
    void Flush() { report.Flush(); }

private:
    core::ThrottledReport report{[](int count, const std::string& what) {
        Log::Error("[VelmoraNetworkBackground] Dropped {} more of {}", count, what);
    }};
};

/// What each player may send the master of each key of custom data; the voice host above all would relay a flood.
/// Keyed on the sender that the server writes in, never on what the packet says of itself.
class CustomDataBudget {
public:
    /// Why the packet is refused, or nothing.
    std::optional<std::string> Refusal(const GamePacket& packet) {
        const auto* custom = std::get_if<CustomDataPacket>(&packet);
        if (!custom || !IsMasterClient()) return std::nullopt;
        const CustomDataKey key = RowOfKey(custom->Key);
        // Only players who have come and gone add rows; starting afresh now and then costs them nothing.
        if (spent.size() > MostRows) spent.clear();
        if (spent[{custom->PlayerID, key}].Take(*BudgetOf(key), custom->Data.size())) return std::nullopt;
        return fmt::format("more custom data of key {} than a player may send", core::EnumName(key));
    }

private:
    static constexpr std::size_t MostRows = 1024;
    std::map<std::pair<std::uint64_t, CustomDataKey>, protocol::Allowance> spent;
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
    static CustomDataBudget customData;
    while (ReadDataEnabled()) {
        const std::optional<GamePacket> packet = TakeGamePacket(state, itemsRun);
        if (!packet) break;
        if (const std::optional<std::string> refusal = customData.Refusal(*packet)) {
            reportDrop(*packet, ProtocolError(*refusal));
            continue;
        }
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
