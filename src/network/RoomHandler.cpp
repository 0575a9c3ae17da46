/*
 * Changes a room by copying the reported record, altering one field and handing the whole copy to
 * SendRoomDataUpdate. The held record stays as it was, so a second change made before the next
 * report does not contain the first.
 */
#include "network/RoomHandler.h"

#include "network/VelmoraNetworkBackground.h"

namespace network {

void RoomHandler::SetName(std::string name) const {
    protocol::RoomData changed = RoomData;
    changed.ChangeName(std::move(name));
    VelmoraNetworkBackground::SendRoomDataUpdate(changed);
}

void RoomHandler::SetData(std::vector<KeyValueSetting> data) const {
    protocol::RoomData changed = RoomData;
    changed.ChangeData(std::move(data));
    VelmoraNetworkBackground::SendRoomDataUpdate(changed);
}

void RoomHandler::SetMaxPlayers(std::uint8_t maxPlayers) const {
    protocol::RoomData changed = RoomData;
    changed.ChangeMaxPlayers(maxPlayers);
    VelmoraNetworkBackground::SendRoomDataUpdate(changed);
}

std::string RoomHandler::ToString() const {
    return RoomData.ToString() + "MasterClient=" + MasterClient.ToString() + "\nPlayers:\n" + ToLines(ConnectedPlayers);
}

} // namespace network
