#pragma once

#include "core/Enum.h"

#include <cstdint>
#include <string>

namespace protocol {

/// What a frame carries.
enum class ClientPacketType : std::uint8_t {
    JoinLoadBalancerPacket = 0,
    JoinGameServerPacket = 1,
    CreateRoomRequestPacket = 2,
    JoinOrCreateRoomPacket = 3,
    JoinRoomPacket = 4,
    PlayerJoinAcceptedPacket = 5,
    DisconnectPacket = 6,
    RoomCreatedPacket = 7,
    RoomFound = 8,
    RoomNotFoundPacket = 9,
    RoomIsFullPacket = 10,
    GameServersNotFoundPacket = 11,
    FriendListInfoRequestPacket = 12,
    FriendListInfoResponsePacket = 13,
    RequestRoomListPacket = 14,
    GameServerFoundPacket = 15,
    UpdateRoomsPacket = 16,
    MasterClientSwitchRequestPacket = 17,
    OnMasterClientSwitchedPacket = 18,
    OnPlayerConnectedPacket = 19,
    OnPlayerDisconnectedPacket = 20,
    LeaveingRoomRequestPacket = 21,
    RoomLeaveAcceptedPacket = 22,
    FriendIDChangedPacket = 23,
    PlayerNameChangedPacket = 24,
    UpdateRoomInfoPacket = 25,
    RoomDataUpdatedPacket = 26,
    GameDataPacket = 27,
    KeyPacket = 28,
    RoomPasswordIsWrong = 29,
    None = 30,
};

/// What a `GameDataPacket` frame carries: the first byte of its body.
enum class GamePacketType : std::uint8_t {
    RPCPacket = 0,
    EventPacket = 1,
    InstantiatePacket = 2,
    RegisterSyncViewPacket = 3,
    DestroyPacket = 4,
    DestroyAllPacket = 5,
    RemoveRPCsPacket = 6,
    ClearPlayerPacket = 7,
    CustomDataPacket = 8,
    ClearCustomDataPacket = 9,
    SceneIDPacket = 10,
    RequestSceneIDPacket = 11,
    ClearOldSceneBufferPacket = 12,
    CloseConnectionPacket = 13,
};

/// Who receives a remote call or custom data. The server replays buffered ones to players who join later.
enum class RpcTarget : std::uint8_t {
    AllBuffered = 0,
    All = 1,
    AllViaServer = 2,
    AllUnreliable = 3,
    Others = 4,
    OthersBuffered = 5,
    OthersUnreliable = 6,
    MasterClient = 7,
    Owner = 8,
    OwnerUnreliable = 9,
    PlayerIDs = 10,
    Other = Others,
    OtherBuffered = OthersBuffered,
    OtherUnreliable = OthersUnreliable,
};

/// Which buffered calls to withdraw.
enum class RemoveRPCsType : std::uint8_t {
    AllPlayerRPCs = 0,
    OnView = 1,
};

/// The platform that a hello names.
enum class PlatformType : std::uint8_t {
    None = 0,
    Windows = 1,
    Linux = 2,
    Mac = 3,
    Android = 4,
    Ios = 5,
};

/// The value's name, or its number when it has none.
template <class Enum>
requires std::is_enum_v<Enum> std::string ToString(Enum value) {
    const std::string_view name = core::EnumName(value);
    return name.empty() ? std::to_string(static_cast<int>(value)) : std::string(name);
}

/// Whether the server keeps a message to this target for players who join later.
constexpr bool IsBuffered(RpcTarget target) {
    return target == RpcTarget::AllBuffered || target == RpcTarget::OthersBuffered;
}

/// Whether a call to this target may be lost on the way.
constexpr bool IsUnreliable(RpcTarget target) {
    return target == RpcTarget::AllUnreliable || target == RpcTarget::OthersUnreliable ||
           target == RpcTarget::OwnerUnreliable;
}

} // namespace protocol
