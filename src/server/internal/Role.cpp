#include "server/internal/Role.h"

#include "protocol/DataUtils.h"
#include "protocol/KeyPair.h"
#include "protocol/packets/ConnectionPackets.h"

#include <algorithm>
#include <numeric>

namespace server {
namespace {

/// Returns our public key. One secret in 256 scrambles nothing, and a client warns of every such frame: we draw again.
core::Bytes AgreeKey(core::ByteView clientKey, core::Bytes& sharedKey) {
    for (;;) {
        const KeyPair keys = KeyPair::Generate();
        const auto secret = keys.Agree(clientKey);
        if (!secret) throw ProtocolError("The key is not usable");
        if (std::accumulate(secret->begin(), secret->end(), 0, std::bit_xor()) == 0) continue;
        sharedKey = *secret;
        return keys.PublicKey;
    }
}

/// "address:port" less the port.
std::string AddressOf(const std::string& endPoint) {
    return endPoint.substr(0, endPoint.rfind(':'));
}

} // namespace

void Client::SendFrame(const NetDataWriter& frame, DeliveryMethod delivery) const {
    Peer->Send(DataUtils::EncryptData(frame.Data(), SharedKey, NetworkUtils::EncryptionProtocol).Data(), delivery);
}

const Client* Role::FindFriend(std::string_view friendID) const {
    for (const auto& [peer, client] : clients)
        if (!friendID.empty() && client.Player.FriendID == friendID) return &client;
    return nullptr;
}

transport::RequestAnswer Role::OnConnectionRequest(std::string_view key) {
    return key == gameKey ? transport::RequestAnswer::Accept : transport::RequestAnswer::Reject;
}

void Role::OnPeerConnected(const transport::PeerPtr& peer) {
    // A crowd of connections that never speak would take every seat, and keep every honest player out.
    struct Silent {
        std::size_t Count = 0;
        Client* Longest = nullptr;
    };
    std::map<std::string, Silent> silent;
    std::size_t silentInAll = 0;
    for (auto& [key, client] : clients) {
        if (client.Player.PlayerID != 0 || client.Peer->State() == transport::ConnectionState::Disconnected) continue;
        Silent& here = silent[AddressOf(client.Peer->EndPoint())];
        ++here.Count;
        ++silentInAll;
        if (!here.Longest || client.ConnectedAt < here.Longest->ConnectedAt) here.Longest = &client;
    }
    const std::string endPoint = peer->EndPoint();
    const std::size_t silentHere = silent[AddressOf(endPoint)].Count;
    if (silentHere < SilentPerAddress) {
        // Past the most in all, the address that holds the most lets go of its longest waiting: an honest client says
        // hello at once, and one address that holds a few keeps them against a crowd from many.
        if (silentInAll >= SilentInAll) {
            const auto most =
                std::ranges::max_element(silent, {}, [](const auto& entry) { return entry.second.Count; });
            if (most->second.Longest) most->second.Longest->Peer->Disconnect();
        }
        clients[peer.get()].Peer = peer;
        return;
    }
    peer->Disconnect();
    ++refusedSilent;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastRefusalLine < std::chrono::seconds(1)) return;
    core::Log::Warning("[Server] {} holds {} connections that have not said hello; {} more refused",
                       AddressOf(endPoint), silentHere, std::exchange(refusedSilent, 0));
    lastRefusalLine = now;
}

void Role::ShedSilent() {
    const auto now = std::chrono::steady_clock::now();
    int shed = 0;
    for (auto& [peer, client] : clients) {
        if (client.Player.PlayerID != 0 || now - client.ConnectedAt < HelloDeadline ||
            client.Peer->State() == transport::ConnectionState::Disconnected)
            continue;
        client.Peer->Disconnect();
        ++shed;
    }
    if (shed > 0)
        core::Log::Info("[Server] Dropped {} connections that said no hello in {} s", shed, HelloDeadline.count());
}

void Role::OnPeerDisconnected(const transport::PeerPtr& peer, transport::DisconnectReason, core::ByteView) {
    auto entry = clients.extract(peer.get());
    if (entry) OnLeft(entry.mapped());
}

void Role::OnReceive(const transport::PeerPtr& peer, core::ByteView message) {
    try {
        Read(clients.at(peer.get()), message);
    } catch (const ProtocolError& error) {
        core::Log::Warning("[Server] Dropping {}: {}", peer->EndPoint(), error.what());
        peer->Disconnect();
    }
}

void Role::Greet(Client& client, const auto& hello) {
    core::Bytes sharedKey;
    const core::Bytes publicKey =
        hello.ClientSidePublicKey.empty() ? core::Bytes() : AgreeKey(hello.ClientSidePublicKey, sharedKey);
    client.Player = {++lastPlayerID, hello.PlayerName, hello.FriendID};
    client.Send(PlayerJoinAcceptedPacket{client.Player.PlayerID, Guid::New(), publicKey});
    client.SharedKey = std::move(sharedKey);
    OnGreeted(client);
}

void Role::Read(Client& client, core::ByteView message) {
    // Plain frames stay welcome: the join request follows the hello before the client has our key.
    core::Bytes bytes(message.begin(), message.end());
    if (NetDataReader(message).GetUInt() != NetworkUtils::HeadNumber)
        DataUtils::DecryptData(bytes, client.SharedKey, NetworkUtils::EncryptionProtocol);
    NetDataReader frame(bytes);
    NetDataReader body;
    ClientPacketType type;
    if (!NetworkUtils::ReadData(frame, NetworkUtils::HeadNumber, body, type)) throw ProtocolError("Not a frame");

    if (client.Player.PlayerID == 0) {
        if (type != helloType) return;
        if (type == ClientPacketType::JoinGameServerPacket)
            Greet(client, Deserialize<JoinGameServerPacket>(body));
        else
            Greet(client, Deserialize<JoinLoadBalancerPacket>(body));
    } else if (type == ClientPacketType::FriendIDChangedPacket) {
        client.Player.FriendID = Deserialize<FriendIDChangedPacket>(body).FriendID;
    } else if (type == ClientPacketType::PlayerNameChangedPacket) {
        client.Player.PlayerName = Deserialize<PlayerNameChangedPacket>(body).PlayerName;
    } else {
        Handle(client, type, body);
    }
}

} // namespace server
