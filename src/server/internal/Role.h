#pragma once

#include "core/Log.h"
#include "protocol/NetworkUtils.h"
#include "protocol/packets/PlayerPackets.h"
#include "transport/Host.h"

#include <map>

namespace server {

using namespace protocol;
using transport::DeliveryMethod;

class Room;

/// One connected client.
struct Client {
    transport::PeerPtr Peer;
    /// Its ID is 0 until the hello.
    PlayerDataPacket Player;
    core::Bytes SharedKey;
    /// The room it has entered, if any.
    server::Room* Room = nullptr;

    void SendFrame(const NetDataWriter& frame, DeliveryMethod delivery = DeliveryMethod::ReliableOrdered) const;
    void Send(const auto& packet) const { SendFrame(NetworkUtils::WriteData(packet)); }
};

/// What the load balancer and the game server both do: check the key, answer the hello, unscramble, keep names.
class Role : public transport::Listener {
public:
    /// The greeted client with that friend ID, or null.
    const Client* FindFriend(std::string_view friendID) const;

protected:
    Role(std::string gameKey, ClientPacketType helloType) : gameKey(std::move(gameKey)), helloType(helloType) {}

    std::map<const transport::Peer*, Client> clients;

private:
    virtual void OnGreeted(Client&) {}
    /// Throws `ProtocolError` for garbage, which drops the client.
    virtual void Handle(Client& client, ClientPacketType type, NetDataReader& body) = 0;
    virtual void OnLeft(Client&) {}

    transport::RequestAnswer OnConnectionRequest(std::string_view key) final;
    void OnPeerConnected(const transport::PeerPtr& peer) final;
    void OnReceive(const transport::PeerPtr& peer, core::ByteView message) final;
    void OnPeerDisconnected(const transport::PeerPtr& peer, transport::DisconnectReason, core::ByteView) final;

    void Read(Client& client, core::ByteView message);
    void Greet(Client& client, const auto& hello);

    const std::string gameKey;
    const ClientPacketType helloType;
    std::uint64_t lastPlayerID = 0;
};

} // namespace server
