#pragma once

#include "protocol/Enums.h"
#include "protocol/Records.h"

namespace protocol {

/// The end of either hello: the platform, always sent as Android, and the key. Older clients stop before either.
void HelloTailFields(auto& wire, auto& hello) {
    if constexpr (std::remove_reference_t<decltype(wire)>::IsReading) {
        hello.PlatformType = PlatformType::None;
        if (wire.HasTail(1)) wire(hello.PlatformType);
    } else {
        wire(PlatformType::Android);
    }
    bool hasKey = !hello.ClientSidePublicKey.empty();
    if (wire.HasTail(1)) wire(hasKey);
    if (hasKey) wire(hello.ClientSidePublicKey);
}

/// The hello to the load balancer.
struct JoinLoadBalancerPacket {
    static constexpr auto PacketType = ClientPacketType::JoinLoadBalancerPacket;

    std::uint16_t ProtocolVersion = 0;
    std::uint16_t GameNetworkVersion = 0;
    std::string PlayerName;
    std::string FriendID;
    bool NetworkStatisticsEnabled = false;
    core::Bytes ClientSidePublicKey;
    protocol::PlatformType PlatformType = protocol::PlatformType::None;

    static void Fields(auto& wire, auto& self) {
        wire(self.ProtocolVersion, self.GameNetworkVersion, self.PlayerName, self.FriendID,
             self.NetworkStatisticsEnabled);
        HelloTailFields(wire, self);
        BoundOnReading(wire, self.PlayerName);
    }
    std::string ToString() const;
    bool operator==(const JoinLoadBalancerPacket&) const = default;
};

/// The hello to a game server.
struct JoinGameServerPacket {
    static constexpr auto PacketType = ClientPacketType::JoinGameServerPacket;

    std::uint16_t ProtocolVersion = 0;
    std::uint16_t GameNetworkVersion = 0;
    std::string PlayerName;
    std::string FriendID;
    core::Bytes ClientSidePublicKey;
    protocol::PlatformType PlatformType = protocol::PlatformType::None;

    static void Fields(auto& wire, auto& self) {
        wire(self.ProtocolVersion, self.GameNetworkVersion, self.PlayerName, self.FriendID);
        HelloTailFields(wire, self);
        BoundOnReading(wire, self.PlayerName);
    }
    std::string ToString() const;
    bool operator==(const JoinGameServerPacket&) const = default;
};

/// Either server's answer to a hello.
struct PlayerJoinAcceptedPacket {
    static constexpr auto PacketType = ClientPacketType::PlayerJoinAcceptedPacket;

    std::uint64_t PlayerID = 0;
    Guid UniqueGUID;
    core::Bytes ServersidePublicKey;

    static void Fields(auto& wire, auto& self) {
        std::string guid = self.UniqueGUID.ToString();
        wire(self.PlayerID);
        wire.Ascii(guid);
        if constexpr (std::remove_reference_t<decltype(wire)>::IsReading) self.UniqueGUID = Guid::Parse(guid);
        if (wire.HasTail(sizeof(std::int32_t))) wire(self.ServersidePublicKey);
    }
    std::string ToString() const;
    bool operator==(const PlayerJoinAcceptedPacket&) const = default;
};

/// Why a client closes; it travels as the transport's disconnect data.
struct DisconnectPacket {
    static constexpr auto PacketType = ClientPacketType::DisconnectPacket;

    std::string Reason;

    static void Fields(auto& wire, auto& self) { wire(self.Reason); }
    std::string ToString() const;
    bool operator==(const DisconnectPacket&) const = default;
};

/// Why a server closes, in the same layout.
struct DisconnectServerPacket {
    static constexpr auto PacketType = ClientPacketType::DisconnectPacket;

    std::string Reason;

    static void Fields(auto& wire, auto& self) { wire(self.Reason); }
    std::string ToString() const;
    bool operator==(const DisconnectServerPacket&) const = default;
};

/// The sender's new friend ID.
struct FriendIDChangedPacket {
    static constexpr auto PacketType = ClientPacketType::FriendIDChangedPacket;

    std::string FriendID;

    static void Fields(auto& wire, auto& self) { wire.Ascii(self.FriendID); }
    std::string ToString() const;
    bool operator==(const FriendIDChangedPacket&) const = default;
};

/// The sender's new name.
struct PlayerNameChangedPacket {
    static constexpr auto PacketType = ClientPacketType::PlayerNameChangedPacket;

    std::string PlayerName;

    static void Fields(auto& wire, auto& self) {
        wire(self.PlayerName);
        BoundOnReading(wire, self.PlayerName);
    }
    std::string ToString() const;
    bool operator==(const PlayerNameChangedPacket&) const = default;
};

} // namespace protocol
