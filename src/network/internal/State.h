#pragma once

#include "network/VelmoraNetworkBackground.h"
#include "network/internal/GameServerClient.h"
#include "network/internal/LoadBalancerClient.h"

#include <deque>
#include <variant>

namespace network {

/// The game packets that a client accepts.
using GamePacket = std::variant<RPCPacket, InstantiatePacket, RegisterSyncViewPacket, DestroyPacket, DestroyAllPacket,
                                ClearPlayerPacket, CustomDataPacket, SceneIDPacket>;

/// A received game packet.
struct GamePacketContainer {
    GamePacket PacketObject;
    /// How many work items had been queued when it arrived; it must not overtake them.
    std::uint64_t ItemsBefore;
};

/// One piece of work for the main thread.
using QueueDataHandler = std::function<void()>;

/// What waits for the main thread.
struct Inbox {
    std::vector<QueueDataHandler> DataQueue;
    std::uint64_t ItemsQueued = 0;
    std::deque<GamePacketContainer> GamePackets;
};

/// What game code sets and the network thread reads.
struct Settings {
    std::string GameKey;
    std::string PlayerName;
    std::string FriendID;
    std::vector<std::string> FriendsIDs;
    int TickRate = 30;
    bool NetworkStatisticsEnabled = true;
    bool EncryptionEnabled = true;
    transport::Simulation Simulation;
};

/// Raises a network event; a handler's exception is logged.
template <class... Args>
void RaiseLogged(const core::Event<Args...>& event, const std::type_identity_t<Args>&... args) {
    event.RaiseGuarded("a network event", args...);
}

/// Everything that the main thread and the network thread share. No two of its locks are ever held together.
struct State {
    static State& Get();

    void AddDataQueue(QueueDataHandler item);
    void AddGamePacketToQueue(GamePacket packet);

    /// Has the main thread raise an event.
    template <class... Args>
    void Queue(const core::Event<Args...>& event, Args... args) {
        AddDataQueue([&event, args...] { RaiseLogged(event, args...); });
    }

    LoadBalancerClient LoadBalancer;
    GameServerClient GameServer;

    std::atomic<bool> ReadDataEnabled = true;
    /// Makes the next drain switch message handling on, even if a packet switched it off in the meantime.
    std::atomic<bool> MustResumeReading = false;
    std::atomic<bool> IsPlaying = true;
    std::atomic<bool> Inited = false;
    std::atomic<bool> OfflineMode = false;
    std::atomic<std::uint32_t> SceneID = 0;

    Shared<network::Settings> Settings;
    Shared<network::Inbox> Inbox;
    Shared<std::shared_ptr<const RoomHandler>> CurrentRoom;
    Shared<std::vector<RoomData>> CachedRoomList;
    Shared<std::vector<FriendInfoPacket>> PlayerFriends;
    Shared<std::optional<ViewIDPoolHandler>> SceneViewIDPool;
    Shared<std::optional<ViewIDPoolHandler>> PlayerViewIDPool;
};

/// Whether the game server is ready for `request`; if not, that is logged.
bool RequireGameServer(std::string_view request);

} // namespace network
