#pragma once

#include "protocol/Enums.h"
#include "protocol/Records.h"

namespace protocol {

/// One remote call. `PlayerID` is the owner of the view as the caller writes it; the server writes the caller instead.
struct RPCPacket {
    static constexpr auto PacketType = GamePacketType::RPCPacket;

    std::uint64_t PlayerID = 0;
    std::uint32_t ViewID = 0;
    bool IsScene = false;
    protocol::RpcTarget RpcTarget = protocol::RpcTarget::AllBuffered;
    std::vector<std::uint64_t> TargetPlayerIDs;
    core::Bytes Data;

    bool HasPlayerIDs() const { return RpcTarget == protocol::RpcTarget::PlayerIDs; }

    static void Fields(auto& wire, auto& self) {
        wire(self.PlayerID, self.ViewID, self.IsScene, self.RpcTarget);
        if (self.HasPlayerIDs()) wire(self.TargetPlayerIDs);
        wire(self.Data);
    }
    std::string ToString() const;
    bool operator==(const RPCPacket&) const = default;
};

/// Creates an object, with one descriptor for each of its views.
struct InstantiatePacket {
    static constexpr auto PacketType = GamePacketType::InstantiatePacket;

    std::uint64_t PlayerID = 0;
    std::uint32_t SceneID = 0;
    std::vector<SyncViewContainer> Containers;
    core::Bytes InstantiateContainerData;

    static void Fields(auto& wire, auto& self) {
        wire(self.PlayerID, self.SceneID, self.Containers, self.InstantiateContainerData);
    }
    std::string ToString() const;
    bool operator==(const InstantiatePacket&) const = default;
};

/// Gives a view ID to a view that is placed in the scene.
struct RegisterSyncViewPacket {
    static constexpr auto PacketType = GamePacketType::RegisterSyncViewPacket;

    std::uint64_t PlayerID = 0;
    std::string Name;
    std::uint32_t ViewID = 0;
    std::uint64_t UniqueID = 0;
    bool IsScene = false;

    static void Fields(auto& wire, auto& self) {
        wire(self.PlayerID, self.Name, self.ViewID, self.UniqueID, self.IsScene);
    }
    std::string ToString() const;
    bool operator==(const RegisterSyncViewPacket&) const = default;
};

/// Destroys the object of a root view.
struct DestroyPacket {
    static constexpr auto PacketType = GamePacketType::DestroyPacket;

    std::uint32_t ViewID = 0;
    bool IsScene = false;

    static void Fields(auto& wire, auto& self) { wire(self.ViewID, self.IsScene); }
    std::string ToString() const;
    bool operator==(const DestroyPacket&) const = default;
};

/// Destroys every networked object of the room.
struct DestroyAllPacket {
    static constexpr auto PacketType = GamePacketType::DestroyAllPacket;

    bool IncludeScene = false;

    static void Fields(auto& wire, auto& self) { wire(self.IncludeScene); }
    std::string ToString() const;
    bool operator==(const DestroyAllPacket&) const = default;
};

/// Withdraws the buffered calls of a player or a view.
struct RemoveRPCsPacket {
    static constexpr auto PacketType = GamePacketType::RemoveRPCsPacket;

    RemoveRPCsType Type = RemoveRPCsType::AllPlayerRPCs;
    std::uint32_t ViewID = 0;
    PlayerDataPacket PlayerData;

    static void Fields(auto& wire, auto& self) { wire(self.Type, self.ViewID, self.PlayerData); }
    std::string ToString() const;
    bool operator==(const RemoveRPCsPacket&) const = default;
};

/// Destroys a player's objects.
struct ClearPlayerPacket {
    static constexpr auto PacketType = GamePacketType::ClearPlayerPacket;

    std::uint64_t PlayerID = 0;

    static void Fields(auto& wire, auto& self) { wire(self.PlayerID); }
    std::string ToString() const;
    bool operator==(const ClearPlayerPacket&) const = default;
};

/// A keyed message that belongs to no view.
struct CustomDataPacket {
    static constexpr auto PacketType = GamePacketType::CustomDataPacket;

    std::string Key;
    std::uint64_t PlayerID = 0;
    bool AddToBuffer = false;
    bool IsReliable = false;
    bool IsMainInBuffer = false;
    core::Bytes Data;
    RpcTarget Target = RpcTarget::AllBuffered;
    std::vector<std::uint64_t> TargetPlayerIDs;

    bool HasPlayerIDs() const { return Target == RpcTarget::PlayerIDs || !TargetPlayerIDs.empty(); }

    static void Fields(auto& wire, auto& self) {
        bool listed = self.HasPlayerIDs();
        wire(self.PlayerID, self.Key);
        wire.Flags(self.IsMainInBuffer, self.IsReliable, self.AddToBuffer, listed);
        wire(self.Data, self.Target);
        if (listed || self.HasPlayerIDs()) wire(self.TargetPlayerIDs);
    }
    std::string ToString() const;
    bool operator==(const CustomDataPacket&) const = default;
};

/// Drops the kept messages of a key.
struct ClearCustomDataPacket {
    static constexpr auto PacketType = GamePacketType::ClearCustomDataPacket;

    std::string Key;

    static void Fields(auto& wire, auto& self) { wire(self.Key); }
    std::string ToString() const;
    bool operator==(const ClearCustomDataPacket&) const = default;
};

/// The room's scene ID, which counts the maps played.
struct SceneIDPacket {
    static constexpr auto PacketType = GamePacketType::SceneIDPacket;

    std::uint32_t SceneID = 0;

    static void Fields(auto& wire, auto& self) { wire(self.SceneID); }
    std::string ToString() const;
    bool operator==(const SceneIDPacket&) const = default;
};

/// Asks for the scene ID.
struct RequestSceneIDPacket {
    static constexpr auto PacketType = GamePacketType::RequestSceneIDPacket;

    static void Fields(auto&, auto&) {}
    std::string ToString() const;
    bool operator==(const RequestSceneIDPacket&) const = default;
};

/// Drops what was buffered under a scene ID.
struct ClearOldSceneBufferPacket {
    static constexpr auto PacketType = GamePacketType::ClearOldSceneBufferPacket;

    std::uint32_t SceneID = 0;

    static void Fields(auto& wire, auto& self) { wire(self.SceneID); }
    std::string ToString() const;
    bool operator==(const ClearOldSceneBufferPacket&) const = default;
};

/// Has the server disconnect a player.
struct CloseConnectionPacket {
    static constexpr auto PacketType = GamePacketType::CloseConnectionPacket;

    PlayerDataPacket PlayerData;

    static void Fields(auto& wire, auto& self) { wire(self.PlayerData); }
    std::string ToString() const;
    bool operator==(const CloseConnectionPacket&) const = default;
};

/// Reserved: it has no packet type.
struct ClearPlayerBufferPacket {
    std::uint64_t PlayerID = 0;

    static void Fields(auto& wire, auto& self) { wire(self.PlayerID); }
    std::string ToString() const;
    bool operator==(const ClearPlayerBufferPacket&) const = default;
};

/// Reserved: it has no packet type.
struct ClearSyncViewBufferPacket {
    std::uint64_t PlayerID = 0;
    std::uint32_t ViewID = 0;

    static void Fields(auto& wire, auto& self) { wire(self.PlayerID, self.ViewID); }
    std::string ToString() const;
    bool operator==(const ClearSyncViewBufferPacket&) const = default;
};

} // namespace protocol
