/*
 * Builds the readable text of the room packets. Short refusals and requests become one line;
 * larger packets give one line for each field, with lists last and their size ahead of them. The
 * two templates and RoomReport::ToLines hold the parts that several packets share, so a change
 * there shows in each text that uses them.
 */
#include "protocol/packets/RoomPackets.h"

#include "core/Text.h"

#include <fmt/core.h>

namespace protocol {
namespace {

// A template because the packets that carry pools have no common base holding them. The pools are
// printed even when the flag is false, and then show whatever the members hold, though Fields
// leaves them off the wire.
std::string PoolLines(const auto& packet) {
    return fmt::format("HasViewIDPoolHandlerInfo={}\nSceneViewIDPool={}\nPlayerViewIDPool={}\n",
                       core::BoolText(packet.HasViewIDPoolHandlerInfo), packet.SceneViewIDPool.ToString(),
                       packet.PlayerViewIDPool.ToString());
}

std::string SceneLines(const auto& packet) {
    return fmt::format("HasSceneIDPacket={}\nSceneIDPacket={}\n", core::BoolText(packet.HasSceneIDPacket),
                       packet.SceneIDPacket.ToString());
}

} // namespace

std::string CreateRoomRequestPacket::ToString() const {
    return fmt::format("CreateRoomRequestPacket\nRoomName={}\nMaxPlayers={}\nData={}\n{}", RoomName, MaxPlayers,
                       Data.size(), ToLines(Data));
}

std::string RoomListRequestPacket::ToString() const {
    return fmt::format("RequestRoomListPacket Info={}", Info);
}

std::string LeaveingRoomRequestPacket::ToString() const {
    return fmt::format("LeaveingRoomRequestPacket Reason={}", Reason);
}

std::string RoomNotFoundPacket::ToString() const {
    return fmt::format("RoomNotFoundPacket Info={}", Info);
}

std::string RoomIsFullPacket::ToString() const {
    return fmt::format("RoomIsFullPacket Info={}", Info);
}

std::string GameServersNotFoundPacket::ToString() const {
    return fmt::format("GameServersNotFoundPacket Info={}", Info);
}

std::string RoomPaswordIsWrong::ToString() const {
    return fmt::format("Room Password Hash is Wrong Info={}", Info);
}

std::string GameServerFoundPacket::ToString() const {
    return fmt::format("GameServerFoundPacket Room={}", Room.ToString());
}

std::string UpdateRoomsPacket::ToString() const {
    return fmt::format("UpdateRoomsPacket {}\n{}", Rooms.size(), ToLines(Rooms));
}

std::string RoomCreatedPacket::ToString() const {
    return fmt::format("RoomCreatedPacket\nRoom={}\nHasPlayersInfo={}\nMasterClient={}\n{}", Room.ToString(),
                       core::BoolText(HasPlayersInfo), MasterClient.ToString(), PoolLines(*this));
}

std::string RoomReport::ToLines(std::string_view gap) const {
    // The player list needs the `protocol::` prefix: inside this class, plain ToLines finds this
    // member, which hides the free function.
    return fmt::format("Room={}\nHasPlayersInfo={}\nMasterClient={}\n{}PlayersInRoom={}\n{}", Room.ToString(),
                       core::BoolText(HasPlayersInfo), MasterClient.ToString(), gap, PlayersInRoom.size(),
                       protocol::ToLines(PlayersInRoom));
}

std::string RoomFoundPacket::ToString() const {
    // ToLines is the inherited member here. Its gap of one newline follows the newline that ends
    // the MasterClient line, which leaves an empty line before PlayersInRoom.
    return fmt::format("RoomFoundPacket\n{}{}{}", ToLines("\n"), PoolLines(*this), SceneLines(*this));
}

std::string UpdateRoomInfoPacket::ToString() const {
    return fmt::format("UpdateRoomInfoPacket\n{}{}", ToLines("\n"), SceneLines(*this));
}

} // namespace protocol
