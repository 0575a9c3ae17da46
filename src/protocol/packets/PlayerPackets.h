/*
 * Declares the packets about players coming, going and handing over the master role, plus the
 * friend lookup. Three are reports built on RoomReport, so they open with the same room, master
 * and player fields; the others stand alone. Each packet's Fields, its own or inherited, names the
 * members in wire order for reading and writing alike, so a reordering there changes both
 * directions at once.
 */
#pragma once

#include "protocol/Enums.h"
#include "protocol/Records.h"
#include "protocol/packets/RoomPackets.h"

namespace protocol {

/// The room has a new master.
struct OnMasterClientSwitchedPacket : RoomReport {
    // Adds no field, so the inherited RoomReport::Fields describes the whole body. The master is
    // on the wire only when HasPlayersInfo is true.
    static constexpr auto PacketType = ClientPacketType::OnMasterClientSwitchedPacket;

    std::string ToString() const;
    bool operator==(const OnMasterClientSwitchedPacket&) const = default;
};

/// A player has joined.
struct OnPlayerConnectedPacket : RoomReport {
    static constexpr auto PacketType = ClientPacketType::OnPlayerConnectedPacket;

    PlayerDataPacket ConnectedPlayerData;

    static void Fields(auto& wire, auto& self) {
        // The base returns early when HasPlayersInfo is false, but only from its own function: the
        // joined player follows in either case.
        RoomReport::Fields(wire, self);
        wire(self.ConnectedPlayerData);
    }
    std::string ToString() const;
    bool operator==(const OnPlayerConnectedPacket&) const = default;
};

/// A player has left.
struct OnPlayerDisconnectedPacket : RoomReport {
    static constexpr auto PacketType = ClientPacketType::OnPlayerDisconnectedPacket;

    PlayerDataPacket DisconnectedPlayerData;

    static void Fields(auto& wire, auto& self) {
        RoomReport::Fields(wire, self);
        wire(self.DisconnectedPlayerData);
    }
    std::string ToString() const;
    bool operator==(const OnPlayerDisconnectedPacket&) const = default;
};

/// The master hands its role to another player.
struct MasterClientSwitchRequestPacket {
    static constexpr auto PacketType = ClientPacketType::MasterClientSwitchRequestPacket;

    std::uint64_t NewMasterClientPlayerID = 0;

    static void Fields(auto& wire, auto& self) { wire(self.NewMasterClientPlayerID); }
    std::string ToString() const;
    bool operator==(const MasterClientSwitchRequestPacket&) const = default;
};

/// Asks where the players with these friend IDs are.
struct FriendListInfoRequestPacket {
    static constexpr auto PacketType = ClientPacketType::FriendListInfoRequestPacket;

    std::vector<std::string> Friends;

    static void Fields(auto& wire, auto& self) { wire(self.Friends); }
    std::string ToString() const;
    bool operator==(const FriendListInfoRequestPacket&) const = default;
};

/// One record for each friend ID asked.
struct FriendListInfoResponsePacket {
    static constexpr auto PacketType = ClientPacketType::FriendListInfoResponsePacket;

    // The load balancer fills this in the order of the request: a repeated ID gets a record each
    // time, and an unknown one gets a record with an empty name.
    std::vector<FriendInfoPacket> Friends;

    static void Fields(auto& wire, auto& self) { wire.LongList(self.Friends); }
    std::string ToString() const;
    bool operator==(const FriendListInfoResponsePacket&) const = default;
};

} // namespace protocol
