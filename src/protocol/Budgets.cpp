#include "protocol/Budgets.h"

#include <algorithm>

namespace protocol {
namespace {

constexpr std::size_t KB = 1024;

/// What a peer never sends: the server's answers, and kinds that nothing here handles.
constexpr Budget Never{};

/// Sent once or twice a connection, or when the player does something in a menu.
constexpr Budget Seldom{.PerSecond = 2, .Burst = 10, .MostBytes = 1 * KB, .BytesPerSecond = 8 * KB, .MostItems = 4};

/// Says who the sender is. A name or friend ID may come at the full length of a text, to be cut here.
constexpr Budget Named{.PerSecond = 2, .Burst = 10, .MostBytes = 160 * KB, .BytesPerSecond = 160 * KB, .MostItems = 4};

/// Asks for rooms: a record of at most `MostRoomBytes`, whose settings are a short list.
constexpr Budget RoomAsked{
    .PerSecond = 4, .Burst = 10, .MostBytes = MostRoomBytes, .BytesPerSecond = 8 * MostRoomBytes, .MostItems = 64};

} // namespace

std::optional<Budget> BudgetOf(ClientPacketType type) {
    using enum ClientPacketType;
    switch (type) {
    case JoinLoadBalancerPacket:
    case JoinGameServerPacket:
    case FriendIDChangedPacket:
    case PlayerNameChangedPacket: return Named;
    case CreateRoomRequestPacket:
    case JoinOrCreateRoomPacket:
    case JoinRoomPacket:
    case RoomDataUpdatedPacket: return RoomAsked;
    // The friends panel asks every five seconds while it is open.
    case FriendListInfoRequestPacket:
        return Budget{.PerSecond = 1,
                      .Burst = 4,
                      .MostBytes = MostFriendsAsked * 64,
                      .BytesPerSecond = MostFriendsAsked * 64,
                      .MostItems = MostFriendsAsked,
                      .OnlyAsks = true};
    case RequestRoomListPacket: {
        Budget asks = Seldom;
        asks.OnlyAsks = true;
        return asks;
    }
    case MasterClientSwitchRequestPacket: return Seldom;
    // The envelope of every game packet: its own row bounds the sum, each kind's row bounds that kind.
    case GameDataPacket:
        return Budget{
            .PerSecond = 3000, .Burst = 16000, .MostBytes = 256 * KB, .BytesPerSecond = 4096 * KB, .MostItems = 256};
    case PlayerJoinAcceptedPacket:
    case DisconnectPacket:
    case RoomCreatedPacket:
    case RoomFound:
    case RoomNotFoundPacket:
    case RoomIsFullPacket:
    case GameServersNotFoundPacket:
    case FriendListInfoResponsePacket:
    case GameServerFoundPacket:
    case UpdateRoomsPacket:
    case OnMasterClientSwitchedPacket:
    case OnPlayerConnectedPacket:
    case OnPlayerDisconnectedPacket:
    case LeaveingRoomRequestPacket:
    case RoomLeaveAcceptedPacket:
    case UpdateRoomInfoPacket:
    case KeyPacket:
    case RoomPasswordIsWrong:
    case None: return Never;
    }
    return std::nullopt;
}

std::optional<Budget> BudgetOf(GamePacketType type) {
    using enum GamePacketType;
    switch (type) {
    // A romping player calls some 40 times a second, a few dozen at once; a list names players.
    case RPCPacket:
        return Budget{
            .PerSecond = 600, .Burst = 6000, .MostBytes = 64 * KB, .BytesPerSecond = 1024 * KB, .MostItems = 256};
    // A master makes and registers a map's objects at once when it loads.
    case InstantiatePacket:
        return Budget{
            .PerSecond = 500, .Burst = 3000, .MostBytes = 256 * KB, .BytesPerSecond = 2048 * KB, .MostItems = 256};
    case RegisterSyncViewPacket:
        return Budget{.PerSecond = 500, .Burst = 4000, .MostBytes = 1 * KB, .BytesPerSecond = 512 * KB};
    case DestroyPacket: return Budget{.PerSecond = 300, .Burst = 3000, .MostBytes = 64, .BytesPerSecond = 64 * KB};
    case RemoveRPCsPacket:
        return Budget{.PerSecond = 100, .Burst = 1000, .MostBytes = 1 * KB, .BytesPerSecond = 128 * KB};
    case DestroyAllPacket:
    case ClearPlayerPacket:
    case SceneIDPacket:
    case ClearOldSceneBufferPacket:
        return Budget{.PerSecond = 10, .Burst = 50, .MostBytes = 1 * KB, .BytesPerSecond = 16 * KB};
    case RequestSceneIDPacket:
        return Budget{.PerSecond = 10, .Burst = 50, .MostBytes = 64, .BytesPerSecond = 4 * KB, .OnlyAsks = true};
    case CloseConnectionPacket:
        return Budget{.PerSecond = 10, .Burst = 50, .MostBytes = 1 * KB, .BytesPerSecond = 16 * KB};
    // Voice goes to the master at a talker's rate for each room spoken into, and back from the master, one frame for
    // all its hearers, at that rate for every talker of the room: a full room talking at once, each frame naming its
    // hearers. A map is named now and then.
    case CustomDataPacket:
        return Budget{
            .PerSecond = 1500, .Burst = 3000, .MostBytes = 64 * KB, .BytesPerSecond = 1024 * KB, .MostItems = 256};
    case ClearCustomDataPacket:
        return Budget{.PerSecond = 10, .Burst = 50, .MostBytes = 1 * KB, .BytesPerSecond = 16 * KB};
    case EventPacket: return Never;
    }
    return std::nullopt;
}

std::optional<Budget> BudgetOf(CustomDataKey key) {
    switch (key) {
    // A frame for each room spoken into, 50 a second, and a hello now and then; the packet fits its 1,024 bytes.
    case CustomDataKey::VoiceChat:
        return Budget{.PerSecond = 120, .Burst = 60, .MostBytes = 5 + 1024, .BytesPerSecond = 64 * KB};
    // The master's alone, once a map.
    case CustomDataKey::LevelChange:
        return Budget{.PerSecond = 2, .Burst = 10, .MostBytes = 64, .BytesPerSecond = 1 * KB};
    // Nothing in the game sends them; tools and tests may.
    case CustomDataKey::Other:
        return Budget{.PerSecond = 100, .Burst = 200, .MostBytes = 64 * KB, .BytesPerSecond = 256 * KB};
    }
    return std::nullopt;
}

CustomDataKey RowOfKey(std::string_view key) {
    const std::optional<CustomDataKey> known = core::ParseEnum<CustomDataKey>(key);
    return known && *known != CustomDataKey::Other ? *known : CustomDataKey::Other;
}

bool Allowance::Take(const Budget& budget, std::size_t bytes, Clock::time_point now) {
    if (!budget.IsTaken() || bytes > budget.MostBytes) return false;
    const double mostMessages = std::max(budget.Burst, 1.0);
    const double mostBytes = std::max(static_cast<double>(budget.MostBytes), budget.BytesPerSecond);
    const auto size = static_cast<double>(bytes);
    if (!bytesLeft.Holds(size, budget.BytesPerSecond, mostBytes, now)) return false;
    if (!messages.Take(1, budget.PerSecond, mostMessages, now)) return false;
    return bytesLeft.Take(size, budget.BytesPerSecond, mostBytes, now);
}

} // namespace protocol
