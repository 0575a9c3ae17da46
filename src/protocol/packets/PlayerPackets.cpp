#include "protocol/packets/PlayerPackets.h"

#include <fmt/core.h>

namespace protocol {

std::string OnMasterClientSwitchedPacket::ToString() const {
    return fmt::format("OnMasterClientSwitchedPacket\n{}", ToLines());
}

std::string OnPlayerConnectedPacket::ToString() const {
    return fmt::format("OnPlayerConnectedPacket\n{}ConnectedPlayerData={}", ToLines(), ConnectedPlayerData.ToString());
}

std::string OnPlayerDisconnectedPacket::ToString() const {
    return fmt::format("OnPlayerDisconnectedPacket\n{}DisconnectedPlayerData={}", ToLines(),
                       DisconnectedPlayerData.ToString());
}

std::string MasterClientSwitchRequestPacket::ToString() const {
    return fmt::format("MasterClientSwitchRequestPacket NewMasterClientPlayerID={}", NewMasterClientPlayerID);
}

std::string FriendListInfoRequestPacket::ToString() const {
    std::string text = "FriendListInfoRequestPacket\n";
    for (const std::string& id : Friends) text += id + '\n';
    return text;
}

std::string FriendListInfoResponsePacket::ToString() const {
    return fmt::format("FriendListInfoResponsePacket\n{}", ToLines(Friends));
}

} // namespace protocol
