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
    void Handle(Client& client, ClientPacketType type, NetDataReader& body) override;

    void JoinOrCreate(const Client& client, RoomData request);
    void Join(const Client& client, const Room* room, const RoomData& request) const;
    RoomData AddressedFor(const Client& client, RoomData room) const;
    UpdateRoomsPacket Listing() const;
    FriendInfoPacket Locate(const std::string& friendID) const;

    RoomList& rooms;
    const Role& gameServer;
    const std::uint16_t gamePort;
    const double roomExpirySeconds;
};

} // namespace server
