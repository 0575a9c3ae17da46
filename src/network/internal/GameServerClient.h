#pragma once

#include "network/internal/ServerClient.h"
#include "protocol/packets/RoomPackets.h"

namespace network {

/// The connection to the server that hosts the room. Leaving the room is closing it.
class GameServerClient final : public ServerClient {
public:
    GameServerClient() : ServerClient("GameServerClient") {}

    /// Connects to the server that the record names, and asks it for that room.
    bool CreateConnection(const RoomData& room);
    void LeaveRoom() { Disconnect(UserRequest); }

private:
    void SendHello(const transport::Peer& peer, const core::Bytes& publicKey) override;
    void Dispatch(ClientPacketType type, NetDataReader& body) override;
    void OnDecryptionFailed() override { Disconnect("Decryption failed."); }
    void OnEnded(transport::DisconnectReason reason, bool wasAccepted) override;
    bool MaySend() const override;
    void OnLatencyUpdate(const PeerPtr& peer, int milliseconds) override;
    transport::RequestAnswer OnConnectionRequest(std::string_view key) override;

    Shared<RoomData> pendingRoom;
};

} // namespace network
