#include "protocol/packets/ConnectionPackets.h"

#include "core/Text.h"

#include <fmt/core.h>

namespace protocol {

std::string JoinLoadBalancerPacket::ToString() const {
    return fmt::format("JoinLoadBalancerPacket ProtocolVersion={} GameNetworkVersion={} PlayerName={} FriendID={} "
                       "NetworkStatisticsEnabled={} PlatformType={}",
                       ProtocolVersion, GameNetworkVersion, PlayerName, FriendID,
                       core::BoolText(NetworkStatisticsEnabled), protocol::ToString(PlatformType));
}

std::string JoinGameServerPacket::ToString() const {
    return fmt::format(
        "JoinGameServerPacket ProtocolVersion={} GameNetworkVersion={} PlayerName={} FriendID={} PlatformType={}",
        ProtocolVersion, GameNetworkVersion, PlayerName, FriendID, protocol::ToString(PlatformType));
}

std::string PlayerJoinAcceptedPacket::ToString() const {
    return fmt::format("PlayerJoinAcceptedPacket PlayerID={} UniqueGUID={}", PlayerID, UniqueGUID.ToString());
}

std::string DisconnectPacket::ToString() const {
    return fmt::format("[DisconnectPacket] Reason={}", Reason);
}

std::string DisconnectServerPacket::ToString() const {
    return fmt::format("DisconnectServerPacket {}", Reason);
}

std::string FriendIDChangedPacket::ToString() const {
    return fmt::format("FriendIDChangedPacket FriendID={}", FriendID);
}

std::string PlayerNameChangedPacket::ToString() const {
    return fmt::format("PlayerNameChangedPacket PlayerName={}", PlayerName);
}

} // namespace protocol
