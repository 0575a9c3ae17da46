#pragma once

#include "protocol/Enums.h"
#include "protocol/Records.h"
#include "protocol/packets/GamePackets.h"

namespace protocol {

/// Asks the load balancer for a new room.
struct CreateRoomRequestPacket {
    static constexpr auto PacketType = ClientPacketType::CreateRoomRequestPacket;

    std::string RoomName;
    std::vector<KeyValueSetting> Data;
    std::uint8_t MaxPlayers = 0;

    static void Fields(auto& wire, auto& self) {
        bool hasData = true;
        wire(self.RoomName, self.MaxPlayers, hasData);
        if (hasData) wire(self.Data);
        BoundOnReading(wire, self.RoomName);
    }
    std::string ToString() const;
    bool operator==(const CreateRoomRequestPacket&) const = default;
};

/// Asks for the room list.
struct RoomListRequestPacket {
    static constexpr auto PacketType = ClientPacketType::RequestRoomListPacket;

    std::string Info;

    static void Fields(auto& wire, auto& self) { wire(self.Info); }
    std::string ToString() const;
    bool operator==(const RoomListRequestPacket&) const = default;
};

/// Reserved: leaving a room is closing the connection.
struct LeaveingRoomRequestPacket {
    static constexpr auto PacketType = ClientPacketType::LeaveingRoomRequestPacket;

    std::string Reason;

    static void Fields(auto& wire, auto& self) { wire(self.Reason); }
    std::string ToString() const;
    bool operator==(const LeaveingRoomRequestPacket&) const = default;
};

/// Refusal: there is no such room.
struct RoomNotFoundPacket {
    static constexpr auto PacketType = ClientPacketType::RoomNotFoundPacket;

    std::string Info;

    static void Fields(auto& wire, auto& self) { wire(self.Info); }
    std::string ToString() const;
    bool operator==(const RoomNotFoundPacket&) const = default;
};

/// Refusal: the room has no free seat.
struct RoomIsFullPacket {
    static constexpr auto PacketType = ClientPacketType::RoomIsFullPacket;

    std::string Info;

    static void Fields(auto& wire, auto& self) { wire(self.Info); }
    std::string ToString() const;
    bool operator==(const RoomIsFullPacket&) const = default;
};

/// Refusal: no game server can host the room.
struct GameServersNotFoundPacket {
    static constexpr auto PacketType = ClientPacketType::GameServersNotFoundPacket;

    std::string Info;

    static void Fields(auto& wire, auto& self) { wire(self.Info); }
    std::string ToString() const;
    bool operator==(const GameServersNotFoundPacket&) const = default;
};

/// Refusal: the password does not match.
struct RoomPaswordIsWrong {
    static constexpr auto PacketType = ClientPacketType::RoomPasswordIsWrong;

    std::string Info;

    static void Fields(auto& wire, auto& self) { wire(self.Info); }
    std::string ToString() const;
    bool operator==(const RoomPaswordIsWrong&) const = default;
};

/// The room exists, on the game server that its record names.
struct GameServerFoundPacket {
    static constexpr auto PacketType = ClientPacketType::GameServerFoundPacket;

    RoomData Room;

    static void Fields(auto& wire, auto& self) { wire(self.Room); }
    std::string ToString() const;
    bool operator==(const GameServerFoundPacket&) const = default;
};

/// The room list. Passwords are left out as it is written.
struct UpdateRoomsPacket {
    static constexpr auto PacketType = ClientPacketType::UpdateRoomsPacket;

    std::vector<RoomData> Rooms;

    static void Fields(auto& wire, auto& self) {
        if constexpr (std::remove_reference_t<decltype(wire)>::IsReading) {
            wire.LongList(self.Rooms);
        } else {
            std::vector<RoomData> listed;
            for (const RoomData& room : self.Rooms) listed.push_back(room.WithoutPassword());
            wire.LongList(listed);
        }
    }
    std::string ToString() const;
    bool operator==(const UpdateRoomsPacket&) const = default;
};

/// From the load balancer: where the new room is. From the game server: you are in it, as its master.
struct RoomCreatedPacket {
    static constexpr auto PacketType = ClientPacketType::RoomCreatedPacket;

    RoomData Room;
    bool HasPlayersInfo = false;
    PlayerDataPacket MasterClient;
    bool HasViewIDPoolHandlerInfo = false;
    ViewIDPoolHandler SceneViewIDPool;
    ViewIDPoolHandler PlayerViewIDPool;

    static void Fields(auto& wire, auto& self) {
        std::int32_t reserved = 0;
        wire(reserved, self.Room, self.HasPlayersInfo);
        if (self.HasPlayersInfo) wire(self.MasterClient);
        wire(self.HasViewIDPoolHandlerInfo);
        if (self.HasViewIDPoolHandlerInfo) wire(self.SceneViewIDPool, self.PlayerViewIDPool);
    }
    std::string ToString() const;
    bool operator==(const RoomCreatedPacket&) const = default;
};

/// A room with its master and players: how each of the game server's reports begins.
struct RoomReport {
    RoomData Room;
    bool HasPlayersInfo = false;
    PlayerDataPacket MasterClient;
    std::vector<PlayerDataPacket> PlayersInRoom;

    static void Fields(auto& wire, auto& self) {
        wire(self.Room, self.HasPlayersInfo);
        if (!self.HasPlayersInfo) return;
        wire(self.MasterClient);
        wire.LongList(self.PlayersInRoom);
    }

    /// One line for each field, with `gap` ahead of the player list.
    std::string ToLines(std::string_view gap = "") const;
    bool operator==(const RoomReport&) const = default;
};

/// You are now in a room that already had players.
struct RoomFoundPacket : RoomReport {
    static constexpr auto PacketType = ClientPacketType::RoomFound;

    bool HasViewIDPoolHandlerInfo = false;
    ViewIDPoolHandler SceneViewIDPool;
    ViewIDPoolHandler PlayerViewIDPool;
    bool HasSceneIDPacket = false;
    protocol::SceneIDPacket SceneIDPacket;

    static void Fields(auto& wire, auto& self) {
        RoomReport::Fields(wire, self);
        wire(self.HasViewIDPoolHandlerInfo);
        if (self.HasViewIDPoolHandlerInfo) wire(self.SceneViewIDPool, self.PlayerViewIDPool);
        wire(self.HasSceneIDPacket);
        if (self.HasSceneIDPacket) wire(self.SceneIDPacket);
    }
    std::string ToString() const;
    bool operator==(const RoomFoundPacket&) const = default;
};

/// The room's record has changed.
struct UpdateRoomInfoPacket : RoomReport {
    static constexpr auto PacketType = ClientPacketType::UpdateRoomInfoPacket;

    bool HasSceneIDPacket = false;
    protocol::SceneIDPacket SceneIDPacket;

    static void Fields(auto& wire, auto& self) {
        RoomReport::Fields(wire, self);
        wire(self.HasSceneIDPacket);
        if (self.HasSceneIDPacket) wire(self.SceneIDPacket);
    }
    std::string ToString() const;
    bool operator==(const UpdateRoomInfoPacket&) const = default;
};

} // namespace protocol
