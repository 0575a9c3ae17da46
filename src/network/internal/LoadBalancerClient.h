/*
 * Declares the load-balancer end of the connection that ServerClient manages; the base keeps the
 * session and calls the private overrides here as the connection opens, receives and ends.
 */
#pragma once

#include "network/internal/ServerClient.h"

namespace network {

/// The connection that lists rooms, finds friends and names a room's game server.
class LoadBalancerClient final : public ServerClient {
public:
    LoadBalancerClient() : ServerClient("LoadBalancerClient") {}

    bool CreateConnection(const std::string& address, int port);
    void RequestNewRoomList();
    void Disconnect();

private:
    // With encryption switched off, publicKey comes from a default KeyPair rather than a generated
    // one.
    void SendHello(const transport::Peer& peer, const core::Bytes& publicKey) override;
    void Dispatch(ClientPacketType type, NetDataReader& body) override;
    void OnDecryptionFailed() override;
    void OnEnded(transport::DisconnectReason reason, bool wasAccepted) override;
    void OnLatencyUpdate(const PeerPtr& peer, int milliseconds) override;
    std::string_view ErrorSeparator() const override { return " "; }
};

} // namespace network
