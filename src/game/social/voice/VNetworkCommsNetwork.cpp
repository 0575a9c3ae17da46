/*
 * Carries the packets of the voice chat over the game's own network as custom data. The master
 * client runs as voice host and the other players as clients, and OnUpdate starts whichever role
 * fits. Send puts an event code and a length before each packet; OnCustomData unwraps what arrives
 * and hands it to the listeners for that code, which are the server and client objects below.
 * Clients send to the master, whose server answers them and relays speech.
 */
#include "game/social/voice/VNetworkCommsNetwork.h"

#include "game/framework/Virtual.h"
#include "game/match/MainModeLoad.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/social/voice/VoiceController.h"
#include "network/VelmoraNetworkBackground.h"
#include "protocol/Budgets.h"
#include "protocol/NetDataReader.h"
#include "protocol/NetDataWriter.h"
#include "voice/VoiceComms.h"

namespace game {
namespace {

using Network = VNetworkCommsNetwork;
using VelmoraNetworkBackground::MasterClientPlayerID;

// OnCustomData ignores messages under any other key, so sender and receiver must agree on this
// name.
const std::string MessageKey{core::EnumName(CustomDataKey::VoiceChat)};

/// One message: the event code, the packet's 32-bit length, and the packet, which is only looked at, never copied.
struct VelmoraNetworkPacketWrapperType {
    // 1 + 4 = 5 bytes, which must match what Send writes ahead of the packet.
    static constexpr std::size_t HeadBytes = sizeof(std::uint8_t) + sizeof(std::int32_t);

    std::uint8_t EventCode = 0;
    ByteView Data;
};

/// Nothing for a length that is negative, too large or beyond the data. It logs nothing, or a peer could fill the log
/// at the rate of speech.
std::optional<VelmoraNetworkPacketWrapperType> Unwrap(ByteView data) {
    if (data.size() < VelmoraNetworkPacketWrapperType::HeadBytes) return std::nullopt;
    NetDataReader reader(data);
    const std::uint8_t eventCode = reader.GetByte();
    // Read without a sign, so a length of -1 becomes 4294967295 and fails the check below.
    const std::uint32_t length = reader.GetUInt();
    // A message of 8 bytes has 3 left after the head, so a length of 4 gives nothing. Bytes beyond
    // the stated length are left out of the view.
    if (length > voice::MaxPacketBytes || length > reader.AvailableBytes()) return std::nullopt;
    return {{eventCode, data.subspan(VelmoraNetworkPacketWrapperType::HeadBytes, length)}};
}

/// Whether the player's role lets him hear that room; nobody hears anything before his role is known here.
bool MayHearHere(voice::PeerID playerID, const std::string& room) {
    const Ref<PlayerOnServer_Main> record =
        MainModeLoad::instance ? MainModeLoad::instance->GetPlayerByOwnerID(playerID) : nullptr;
    // A missing record, game mode or role ends as null here, and null means that the player may
    // not hear.
    const RoleInfo* role = record && Virtual::v && Virtual::v->GameModeBase() ? record->Role() : nullptr;
    return role && VoiceController::MayHear(*role, room);
}

// The master's side of the voice chat. It takes packets from any player, and the sender's player
// ID serves as the voice peer's ID.
class VNetworkServer final : public voice::VoiceServer, Network::PacketListener, Network::DisconnectListener {
public:
    explicit VNetworkServer(Network& network) : network(network) { MayHear = MayHearHere; }

private:
    void Connect() override {
        network.RegisterPacketListener(Network::EventCodeToServer, *this);
        network.RegisterDisconnectListener(*this);
        VoiceServer::Connect();
    }

    void Disconnect() override {
        // The network keeps plain pointers to its listeners, so both must be taken out before this
        // object is destroyed.
        network.UnregisterPacketListener(*this);
        network.UnregisterDisconnectListener(*this);
        VoiceServer::Disconnect();
    }

    void SendReliable(voice::PeerID peer, ByteView packet) override {
        Network::Send(packet, Network::EventCodeToClient, peer, true);
    }
    void SendUnreliable(voice::PeerID peer, ByteView packet) override {
        Network::Send(packet, Network::EventCodeToClient, peer, false);
    }
    // The server hands one message on to every player that it lists.
    void RelayUnreliable(const std::vector<voice::PeerID>& peers, ByteView packet) override {
        Network::Send(packet, Network::EventCodeToClient, peers, false);
    }
    void PacketDelivered(ByteView packet, std::uint64_t sender) override { Receive(sender, packet); }
    void PeerDisconnected(const PlayerDataPacket& player) override { ClientDisconnected(player.PlayerID); }

    Network& network;
};

class VNetworkClient final : public voice::VoiceClient, Network::PacketListener {
public:
    explicit VNetworkClient(Network& network) : network(network) {}

private:
    void Connect() override { network.RegisterPacketListener(Network::EventCodeToClient, *this); }
    void Disconnect() override { network.UnregisterPacketListener(*this); }
    void SendReliable(ByteView packet) override {
        // The master is looked up at each send, so packets go to whoever holds the role at that
        // moment.
        Network::Send(packet, Network::EventCodeToServer, MasterClientPlayerID(), true);
    }
    void SendUnreliable(ByteView packet) override {
        Network::Send(packet, Network::EventCodeToServer, MasterClientPlayerID(), false);
    }

    void PacketDelivered(ByteView packet, std::uint64_t sender) override {
        // Only the master client runs the server, so a packet for clients that comes from anyone
        // else is dropped.
        if (sender == MasterClientPlayerID()) Receive(packet);
    }

    Network& network;
};

// A player without a record counts as not muted, whereas MayHearHere refuses one.
bool IsMutedHere(std::uint64_t playerID) {
    const Ref<PlayerOnServer_Main> record =
        MainModeLoad::instance ? MainModeLoad::instance->GetPlayerByOwnerID(playerID) : nullptr;
    return record && record->VoiceLocalDisabled;
}

} // namespace

REGISTER_COMPONENT(VNetworkCommsNetwork, voice::CommsNetwork);

std::unique_ptr<voice::VoiceServer> VNetworkCommsNetwork::CreateServer() {
    return std::make_unique<VNetworkServer>(*this);
}

std::unique_ptr<voice::VoiceClient> VNetworkCommsNetwork::CreateClient() {
    return std::make_unique<VNetworkClient>(*this);
}

void VNetworkCommsNetwork::RegisterPacketListener(std::uint8_t eventCode, PacketListener& listener) {
    // An equal entry is removed first, so that registering twice does not deliver each packet
    // twice.
    std::erase(packetListeners, std::pair(eventCode, &listener));
    packetListeners.emplace_back(eventCode, &listener);
}

void VNetworkCommsNetwork::UnregisterPacketListener(PacketListener& listener) {
    // Takes the listener out under every event code it was registered for.
    std::erase_if(packetListeners, [&](const auto& entry) { return entry.second == &listener; });
}

void VNetworkCommsNetwork::RegisterDisconnectListener(DisconnectListener& listener) {
    UnregisterDisconnectListener(listener);
    disconnectListeners.push_back(&listener);
}

void VNetworkCommsNetwork::Send(ByteView packet, std::uint8_t eventCode, std::uint64_t playerID, bool reliable) {
    Send(packet, eventCode, std::vector{playerID}, reliable);
}

void VNetworkCommsNetwork::Send(ByteView packet, std::uint8_t eventCode, const std::vector<std::uint64_t>& playerIDs,
                                bool reliable) {
    NetDataWriter writer;
    writer.Put(eventCode);
    // Writes the length and then the bytes, the layout that Unwrap expects after the event code.
    writer.PutBytesWithLength(packet);
    VelmoraNetwork::SendCustomData(MessageKey, writer.CopyData(), playerIDs, reliable, false, false);
}

void VNetworkCommsNetwork::OnEnable() {
    VelmoraNetwork::OnCustomDataReaded.Add(this, &VNetworkCommsNetwork::OnCustomData);
    VelmoraNetwork::OnMasterClientSwitched.Add(this, &VNetworkCommsNetwork::OnMasterClientSwitched);
    VelmoraNetwork::OnPlayerDisconnected.Add(this, &VNetworkCommsNetwork::OnPlayerDisconnected);
    const Ref<voice::VoiceComms> comms = Get<voice::VoiceComms>();
    // The voice chat knows this player by his ID written in digits, not by the name others see.
    comms->SetLocalPlayerName(std::to_string(VelmoraNetwork::PlayerID()));
    comms->IsMuted = IsMutedHere;
}

void VNetworkCommsNetwork::OnDisable() {
    CommsNetwork::OnDisable();
    VelmoraNetwork::OnCustomDataReaded.Remove(this);
    VelmoraNetwork::OnMasterClientSwitched.Remove(this);
    VelmoraNetwork::OnPlayerDisconnected.Remove(this);
}

// The wanted role is compared with the running one at each update, so a role starts only when it
// differs, and leaving the room ends the session.
void VNetworkCommsNetwork::OnUpdate() {
    if (!VelmoraNetwork::InRoom())
        Stop();
    else if (VelmoraNetwork::IsMasterClient() && Mode() != voice::NetworkMode::Host)
        RunAsHost(VelmoraNetwork::PlayerID());
    else if (!VelmoraNetwork::IsMasterClient() && Mode() != voice::NetworkMode::Client)
        RunAsClient();
}

void VNetworkCommsNetwork::OnCustomData(const std::string& key, std::uint64_t sender, const Bytes& data) {
    const auto wrapper = key == MessageKey ? Unwrap(data) : std::nullopt;
    if (!wrapper) return;
    // The packet is a view into the received data, so a listener must use or copy it before
    // returning. It must not register or unregister listeners from here, as the loop walks the
    // list itself.
    for (const auto& [eventCode, listener] : packetListeners)
        if (eventCode == wrapper->EventCode) listener->PacketDelivered(wrapper->Data, sender);
}

void VNetworkCommsNetwork::OnMasterClientSwitched(const PlayerDataPacket& master) {
    // For a client that stays a client, OnUpdate would see no change of role and keep the session
    // with the old master. Stopping it here lets a later update start one with the new master.
    Stop();
    Log::Info("The master client switched to {}; the voice network session is reset", master.PlayerID);
}

void VNetworkCommsNetwork::OnPlayerDisconnected(const PlayerDataPacket& player) {
    // This is how the voice server learns that a peer has gone; a plain client does not register
    // for it.
    for (DisconnectListener* listener : disconnectListeners) listener->PeerDisconnected(player);
}

} // namespace game
