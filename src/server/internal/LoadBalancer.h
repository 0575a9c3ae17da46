#pragma once

#include "server/LocalServer.h"
#include "server/internal/Room.h"

namespace server {

/// Lists and creates rooms, points clients to the game server, and tells them where their friends are.
class LoadBalancer final : public Role {
public:
    LoadBalancer(const ServerOptions& options, RoomList& rooms, const Role& gameServer, std::uint16_t gamePort);

    /// Drops the rooms that nobody entered, and pushes the list when it has changed.
    void Update();

private:
    void OnGreeted(Client& client) override;
    void HandleGreeted(Client& client, ClientPacketType type, NetDataReader& body) override;

    void JoinOrCreate(const Client& client, RoomData request);
    void Join(const Client& client, const Room* room, const RoomData& request) const;
    RoomData AddressedFor(const Client& client, RoomData room) const;
    UpdateRoomsPacket Listing() const;
    FriendInfoPacket Locate(const std::string& friendID) const;
    /// Whether the client and its address may make another room while those that they made are still empty.
    bool MayMakeRoom(const Client& client);

    RoomList& rooms;
    const Role& gameServer;
    const std::uint16_t gamePort;
    const double roomExpirySeconds;
    struct Maker {
        std::uint64_t Serial;
        std::string Address;
    };
    /// Who made each room, while it has not been entered.
    std::map<const Room*, Maker> makers;
};

} // namespace server
