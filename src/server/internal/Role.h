#pragma once

#include "core/Log.h"
#include "protocol/NetworkUtils.h"
#include "protocol/packets/PlayerPackets.h"
#include "transport/Host.h"

#include <chrono>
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
    std::chrono::steady_clock::time_point ConnectedAt = std::chrono::steady_clock::now();

    void SendFrame(const NetDataWriter& frame, DeliveryMethod delivery = DeliveryMethod::ReliableOrdered) const;
    void Send(const auto& packet) const { SendFrame(NetworkUtils::WriteData(packet)); }
};

/// What the load balancer and the game server both do: check the key, answer the hello, unscramble, keep names.
class Role : public transport::Listener {
public:
    /// A connection must say hello within this time, and one address may hold no more than so many that have not, nor
    /// all together more than the most in all.
    static constexpr std::chrono::seconds HelloDeadline{5};
    static constexpr std::size_t SilentPerAddress = 16;
    static constexpr std::size_t SilentInAll = 64;

    /// The greeted client with that friend ID, or null.
    const Client* FindFriend(std::string_view friendID) const;

    /// Drops the connections that have not said hello in time, which would otherwise hold their seats for ever.
    void ShedSilent();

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
    /// Refusals are told once a second at most.
    int refusedSilent = 0;
    std::chrono::steady_clock::time_point lastRefusalLine;
};

} // namespace server
