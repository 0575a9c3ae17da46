#pragma once

#include "protocol/Enums.h"
#include "protocol/Records.h"

namespace network {

using namespace protocol;

/// The current room as last reported. It never changes: each report replaces it.
class RoomHandler {
public:
    RoomHandler(protocol::RoomData room, PlayerDataPacket master, std::vector<PlayerDataPacket> players)
        : MasterClient(std::move(master)), ConnectedPlayers(std::move(players)), RoomData(std::move(room)) {}

    const std::string& Name() const { return RoomData.Name; }
    const std::vector<KeyValueSetting>& Data() const { return RoomData.Data; }
    std::uint8_t MaxPlayers() const { return RoomData.MaxPlayers; }
    std::uint8_t Players() const { return static_cast<std::uint8_t>(ConnectedPlayers.size()); }
    std::uint64_t MasterClientPlayerID() const { return MasterClient.PlayerID; }
    bool UsePassword() const { return RoomData.UsePassword; }
    bool HasData(std::string_view key, KeyValueSetting& pair) const { return RoomData.HasData(key, pair); }
    bool HasData(std::string_view key) const { return RoomData.HasData(key); }

    /// Each asks the server for the change, which shows in a later `CurrentRoom`. They do nothing except on the master.
    void SetName(std::string name) const;
    void SetData(std::vector<KeyValueSetting> data) const;
    void SetMaxPlayers(std::uint8_t maxPlayers) const;

    std::string ToString() const;

    const PlayerDataPacket MasterClient;
    /// The local player included.
    const std::vector<PlayerDataPacket> ConnectedPlayers;
    const protocol::RoomData RoomData;
};

} // namespace network
