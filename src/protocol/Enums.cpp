/*
 * Turns enum values into readable names. Each ToString hands NameIn a list in which a name's
 * position is the number of its value, so the lists must follow the order of the enums. A number
 * beyond the list comes out as digits instead of failing.
 */
#include "protocol/Enums.h"

#include <initializer_list>

namespace protocol {
namespace {

template <class Enum>
std::string NameIn(Enum value, std::initializer_list<const char*> names) {
    // With the six platform names, 5 gives "Ios" and 6 gives "6". The bounds test matters because
    // an enum variable can hold a number that has no name, for instance one cast from received
    // data.
    const auto index = static_cast<std::size_t>(value);
    return index < names.size() ? names.begin()[index] : std::to_string(index);
}

} // namespace

// Nothing here checks the list against the enum. A name left out in the middle would shift all
// later ones, so 27 would no longer read "GameDataPacket".
std::string ToString(ClientPacketType value) {
    return NameIn(value, {"JoinLoadBalancerPacket",
                          "JoinGameServerPacket",
                          "CreateRoomRequestPacket",
                          "JoinOrCreateRoomPacket",
                          "JoinRoomPacket",
                          "PlayerJoinAcceptedPacket",
                          "DisconnectPacket",
                          "RoomCreatedPacket",
                          "RoomFound",
                          "RoomNotFoundPacket",
                          "RoomIsFullPacket",
                          "GameServersNotFoundPacket",
                          "FriendListInfoRequestPacket",
                          "FriendListInfoResponsePacket",
                          "RequestRoomListPacket",
                          "GameServerFoundPacket",
                          "UpdateRoomsPacket",
                          "MasterClientSwitchRequestPacket",
                          "OnMasterClientSwitchedPacket",
                          "OnPlayerConnectedPacket",
                          "OnPlayerDisconnectedPacket",
                          "LeaveingRoomRequestPacket",
                          "RoomLeaveAcceptedPacket",
                          "FriendIDChangedPacket",
                          "PlayerNameChangedPacket",
                          "UpdateRoomInfoPacket",
                          "RoomDataUpdatedPacket",
                          "GameDataPacket",
                          "KeyPacket",
                          "RoomPasswordIsWrong",
                          "None"});
}

// Fourteen names cover 0 to 13; 14 would come out as "14".
std::string ToString(GamePacketType value) {
    return NameIn(value, {"RPCPacket", "EventPacket", "InstantiatePacket", "RegisterSyncViewPacket", "DestroyPacket",
                          "DestroyAllPacket", "RemoveRPCsPacket", "ClearPlayerPacket", "CustomDataPacket",
                          "ClearCustomDataPacket", "SceneIDPacket", "RequestSceneIDPacket", "ClearOldSceneBufferPacket",
                          "CloseConnectionPacket"});
}

std::string ToString(RpcTarget value) {
    return NameIn(value, {"AllBuffered", "All", "AllViaServer", "AllUnreliable", "Others", "OthersBuffered",
                          "OthersUnreliable", "MasterClient", "Owner", "OwnerUnreliable", "PlayerIDs"});
}

// 0 gives "AllPlayerRPCs" and 1 gives "OnView"; a third kind would show as "2" until its name is
// added at the end.
std::string ToString(RemoveRPCsType value) {
    return NameIn(value, {"AllPlayerRPCs", "OnView"});
}

std::string ToString(PlatformType value) {
    return NameIn(value, {"None", "Windows", "Linux", "Mac", "Android", "Ios"});
}

} // namespace protocol
