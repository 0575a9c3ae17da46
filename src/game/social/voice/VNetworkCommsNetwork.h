/*
 * Joins the voice session to the room's network. The session asks the two factories for its server
 * and client sides, outgoing packets leave through the static Send functions under an event code,
 * and incoming traffic is handed on through listeners registered here. The event code tells which
 * side a packet is for, so both directions can share one message.
 */
#pragma once

#include "game/Game.h"
#include "network/Network.h"
#include "voice/CommsNetwork.h"

namespace game {

/// Carries voice over the room's network as the custom message "VoiceChat". The master client hosts.
class VNetworkCommsNetwork final : public voice::CommsNetwork {
public:
    static constexpr std::uint8_t EventCodeToServer = 254;
    static constexpr std::uint8_t EventCodeToClient = 253;

    struct PacketListener {
        virtual ~PacketListener() = default;
        virtual void PacketDelivered(ByteView packet, std::uint64_t sender) = 0;
    };

    struct DisconnectListener {
        virtual ~DisconnectListener() = default;
        virtual void PeerDisconnected(const PlayerDataPacket& player) = 0;
    };

    /// A listener is listed once, and must leave before it is destroyed.
    void RegisterPacketListener(std::uint8_t eventCode, PacketListener& listener);
    void UnregisterPacketListener(PacketListener& listener);
    void RegisterDisconnectListener(DisconnectListener& listener);
    // Compares addresses, so removing a listener that is not listed does nothing.
    void UnregisterDisconnectListener(DisconnectListener& listener) { std::erase(disconnectListeners, &listener); }

    static void Send(ByteView packet, std::uint8_t eventCode, std::uint64_t playerID, bool reliable);
    static void Send(ByteView packet, std::uint8_t eventCode, const std::vector<std::uint64_t>& playerIDs,
                     bool reliable);

private:
    std::unique_ptr<voice::VoiceServer> CreateServer() override;
    std::unique_ptr<voice::VoiceClient> CreateClient() override;

    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;

    void OnCustomData(const std::string& key, std::uint64_t sender, const Bytes& data);
    void OnMasterClientSwitched(const PlayerDataPacket& master);
    void OnPlayerDisconnected(const PlayerDataPacket& player);

    // Borrowed pointers, paired with the event code given at registration, so one side's listener
    // can be told from the other's.
    std::vector<std::pair<std::uint8_t, PacketListener*>> packetListeners;
    std::vector<DisconnectListener*> disconnectListeners;
};

} // namespace game
