/*
 * Runs the connections of one server role, from the transport's events to the handlers of the
 * derived class. A new peer gets a Client with PlayerID 0, which stands for one that has not said
 * hello; Greet gives it a seat, an ID and a key. Each message then goes through Read, which
 * decrypts and unpacks it, Admit, which charges it to the client's budgets, and Handle. Limits by
 * address, together with ShedSilent, keep waiting connections from using up the seats. The friend
 * index points into the client map, so the two must change together.
 */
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
        // Another draw would not help against a key that cannot be used. The exception reaches
        // OnReceive, which drops the peer.
        if (!secret) throw ProtocolError("The key is not usable");
        // Folds the secret's bytes with xor: 3, 5, 6 give 0 and lead to a new draw, while 3, 5, 7
        // give 1 and are kept.
        if (std::accumulate(secret->begin(), secret->end(), 0, std::bit_xor()) == 0) continue;
        sharedKey = *secret;
        return keys.PublicKey;
    }
}

} // namespace

std::string Role::AddressOf(const std::string& endPoint) {
    // Cuts at the last colon, so an address that has colons of its own keeps them. Text without a
    // colon comes back whole.
    return endPoint.substr(0, endPoint.rfind(':'));
}

void Client::SendFrame(const NetDataWriter& frame, DeliveryMethod delivery) const {
    Peer->Send(DataUtils::EncryptData(frame.Data(), SharedKey, NetworkUtils::EncryptionProtocol).Data(), delivery);
}

transport::RequestAnswer Role::OnConnectionRequest(std::string_view key) {
    return key == gameKey ? transport::RequestAnswer::Accept : transport::RequestAnswer::Reject;
}

void Role::OnPeerConnected(const transport::PeerPtr& peer) {
    // A crowd of connections that never speak would take every seat, and keep every honest player out.
    std::map<std::string, Crowd> silent =
        CrowdsOf([](const Client& client) { return client.Player.PlayerID == 0; }, &Client::ConnectedAt);
    std::size_t silentInAll = 0;
    for (const auto& [address, crowd] : silent) silentInAll += crowd.Count;
    const std::string endPoint = peer->EndPoint();
    // The newcomer is not in the client map yet, so it is not counted. For an address with no
    // silent connection this adds a crowd with Count 0 and no Longest, which is why Longest is
    // tested below.
    const std::size_t silentHere = silent[AddressOf(endPoint)].Count;
    if (silentHere < SilentPerAddress) {
        // Past the most in all, the address that holds the most lets go of its longest waiting: an honest client says
        // hello at once, and one address that holds a few keeps them against a crowd from many.
        if (silentInAll >= SilentInAll) {
            const auto most =
                std::ranges::max_element(silent, {}, [](const auto& entry) { return entry.second.Count; });
            if (most->second.Longest) most->second.Longest->Peer->Disconnect();
        }
        Client& added = clients[peer.get()];
        added.Peer = peer;
        added.Serial = ++lastSerial;
        return;
    }
    peer->Disconnect();
    ++refusedSilent;
    const auto now = std::chrono::steady_clock::now();
    // At most one line a second. If 40 refusals fall within a second of the last line, the next
    // one after that logs 41; the total covers all addresses, though the line names only the
    // latest.
    if (now - lastRefusalLine < std::chrono::seconds(1)) return;
    core::Log::Warning("[Server] {} holds {} connections that have not said hello; {} more refused",
                       AddressOf(endPoint), silentHere, std::exchange(refusedSilent, 0));
    lastRefusalLine = now;
}

// Groups the picked clients by address; `since` chooses the time that decides which of them has
// waited longest. Peers already disconnected may still be in the map and are skipped, so a
// connection being let go is not counted or chosen again. Longest points into the map and is good
// only while that client stays there.
std::map<std::string, Role::Crowd> Role::CrowdsOf(const std::function<bool(const Client&)>& picks,
                                                  std::chrono::steady_clock::time_point Client::*since) {
    std::map<std::string, Crowd> crowds;
    for (auto& [key, client] : clients) {
        if (client.Peer->State() == transport::ConnectionState::Disconnected || !picks(client)) continue;
        Crowd& here = crowds[AddressOf(client.Peer->EndPoint())];
        ++here.Count;
        if (!here.Longest || client.*since < here.Longest->*since) here.Longest = &client;
    }
    return crowds;
}

int Role::Drop(const std::function<bool(const Client&)>& picks) {
    int dropped = 0;
    for (auto& [key, client] : clients) {
        if (client.Peer->State() == transport::ConnectionState::Disconnected || !picks(client)) continue;
        // The client's entry stays until OnPeerDisconnected takes it out.
        client.Peer->Disconnect();
        ++dropped;
    }
    return dropped;
}

// Waiting is measured up to `heardUpTo`, which the server's loop takes from the host after polling
// it, not up to the present moment.
void Role::ShedSilent(std::chrono::steady_clock::time_point heardUpTo) {
    const auto now = std::chrono::steady_clock::now();
    const int silent = Drop([&](const Client& client) {
        return client.Player.PlayerID == 0 && heardUpTo - client.ConnectedAt >= HelloDeadline;
    });
    if (silent > 0)
        core::Log::Info("[Server] Dropped {} connections that said no hello in {} s", silent, HelloDeadline.count());
    // A deadline of zero turns this check off. With the game server's 10 s, a greeted client idle
    // for exactly 10 s is dropped.
    const int idle = idleDeadline.count() == 0 ? 0 : Drop([&](const Client& client) {
        return client.Player.PlayerID != 0 && IsIdle(client) && heardUpTo - client.IdleSince >= idleDeadline;
    });
    if (idle > 0)
        core::Log::Info("[Server] Dropped {} connections that entered no room in {} s", idle, idleDeadline.count());
    refusals.Flush(now);
}

bool Role::Seat(const Client& newcomer) {
    // A crowd that says hello and nothing more would take every seat. Those in rooms keep theirs; of the others, one
    // address holds a few at most, and past the seats the address that holds the most lets go of its longest idle.
    const auto isSeated = [&](const Client& client) { return &client != &newcomer && client.Player.PlayerID != 0; };
    std::map<std::string, Crowd> idle =
        CrowdsOf([&](const Client& client) { return isSeated(client) && IsIdle(client); }, &Client::IdleSince);
    std::size_t seated = 0;
    for (const auto& [key, client] : clients)
        seated += client.Peer->State() != transport::ConnectionState::Disconnected && isSeated(client);
    const std::string address = AddressOf(newcomer.Peer->EndPoint());
    // An address at its limit pays for the newcomer with its own longest idle client. The count
    // goes down at once, so in a house that was just full the newcomer takes the freed seat and no
    // other address loses one.
    if (const auto own = idle.find(address); own != idle.end() && own->second.Count >= IdlePerAddress) {
        own->second.Longest->Peer->Disconnect();
        --seated;
    }
    if (seated < Seats) return true;
    const auto most = std::ranges::max_element(idle, {}, [](const auto& entry) { return entry.second.Count; });
    // No idle client is left to let go, so the newcomer is turned away.
    if (most == idle.end() || !most->second.Longest) return false;
    most->second.Longest->Peer->Disconnect();
    return true;
}

void Role::OnPeerDisconnected(const transport::PeerPtr& peer, transport::DisconnectReason, core::ByteView) {
    // Extracting keeps the Client alive and at the same address until this method ends, so Rename
    // and OnLeft can still use it though the map no longer lists it.
    auto entry = clients.extract(peer.get());
    if (!entry) return;
    // Takes the client out of the friend index, which would otherwise keep a pointer to a
    // destroyed Client.
    Rename(entry.mapped(), "");
    OnLeft(entry.mapped());
}

void Role::Rename(Client& client, std::string friendID) {
    // Several clients may give the same friend ID, so only the entry that points to this one goes.
    // The old ID must still be in place here, as it is the key to search by.
    const auto [first, last] = friends.equal_range(client.Player.FriendID);
    for (auto at = first; at != last; ++at)
        if (at->second == &client) {
            friends.erase(at);
            break;
        }
    client.Player.FriendID = std::move(friendID);
    if (!client.Player.FriendID.empty()) friends.emplace(client.Player.FriendID, &client);
}

void Role::OnReceive(const transport::PeerPtr& peer, core::ByteView message) {
    Client& client = clients.at(peer.get());
    try {
        Read(client, message);
    } catch (const ProtocolError& error) {
        core::Log::Warning("[Server] Dropping {}: {}", peer->EndPoint(), error.what());
        // Only the peer that sent the malformed message is dropped. A list that is too long is
        // caught in Read and costs just that frame.
        peer->Disconnect();
    }
}

void Role::Greet(Client& client, const auto& hello) {
    core::Bytes sharedKey;
    const core::Bytes publicKey =
        hello.ClientSidePublicKey.empty() ? core::Bytes() : AgreeKey(hello.ClientSidePublicKey, sharedKey);
    // Comes before the ID is given, so a client that is turned away never counts as greeted.
    if (!Seat(client)) {
        client.Send(GameServersNotFoundPacket{"The server is full"});
        return client.Peer->Disconnect();
    }
    // The friend ID starts empty and is set by Rename, which also enters it in the index.
    client.Player = {++lastPlayerID, hello.PlayerName, ""};
    client.IdleSince = std::chrono::steady_clock::now();
    Rename(client, hello.FriendID);
    // Must go before SharedKey is replaced: the client needs the public key in this packet to work
    // out the new key. What OnGreeted sends is the first to use it.
    client.Send(PlayerJoinAcceptedPacket{client.Player.PlayerID, Guid::New(), publicKey});
    client.SharedKey = std::move(sharedKey);
    OnGreeted(client);
}

bool Role::Spend(Client& client, int kind, const Budget& budget, std::size_t bytes, std::string_view name) {
    if (client.Spent[kind].Take(budget, bytes)) return true;
    Refuse(client, kind,
           budget.IsTaken() ? fmt::format("{}: more than a connection may send ({} bytes)", name, bytes)
                            : fmt::format("{}, which no client sends", name));
    return false;
}

void Role::Refuse(const Client& client, int kind, std::string_view what) {
    const std::string who = client.Player.PlayerName.empty() ? client.Peer->EndPoint() : client.Player.PlayerName;
    std::string told;
    // The text is built inside the callback, which also keeps it for the log line. No value means
    // that the line is held back; otherwise the value is how many were held back before it.
    const std::optional<int> leftOut = refusals.Take({client.Serial, static_cast<std::uint64_t>(kind + 1)}, [&] {
        told = fmt::format("{} from {}", what, who);
        return told;
    });
    if (!leftOut) return;
    core::Log::Warning("[Server] Dropped {}{}", told, *leftOut ? fmt::format(" ({} more before)", *leftOut) : "");
}

bool Role::Admit(Client& client, ClientPacketType type, NetDataReader& body) {
    const Budget budget = BudgetOf(type).value_or(Budget{});
    // Nobody would hear the answer.
    if (budget.OnlyAsks && client.Peer->HasEnded()) return false;
    if (!Spend(client, static_cast<int>(type), budget, body.AvailableBytes(), ToString(type))) return false;
    body.SetMostItems(budget.MostItems);
    // An empty body stops here, before its first byte is looked at.
    if (type != ClientPacketType::GameDataPacket || body.AvailableBytes() == 0) return true;

    // Peeks at the first byte without consuming it, so the room still reads the packet from its
    // start. A game packet is charged twice, once as a frame and once under its own type.
    const auto gameType = static_cast<GamePacketType>(body.Rest().front());
    const Budget game = BudgetOf(gameType).value_or(Budget{});
    if (game.OnlyAsks && client.Peer->HasEnded()) return false;
    // Beside the frame types' numbers.
    constexpr int GameKinds = 256;
    // The type comes from one byte, so these kinds take the slots from 256 to 511: type 5 is
    // charged to slot 261.
    if (!Spend(client, GameKinds + static_cast<int>(gameType), game, body.AvailableBytes(), ToString(gameType)))
        return false;
    body.SetMostItems(game.MostItems);
    return true;
}

void Role::Read(Client& client, core::ByteView message) {
    // Plain frames stay welcome: the join request follows the hello before the client has our key.
    core::Bytes bytes(message.begin(), message.end());
    // A frame that already starts with the head number is plain and is left as it is; anything
    // else is decrypted first.
    if (NetDataReader(message).GetUInt() != NetworkUtils::HeadNumber)
        DataUtils::DecryptData(bytes, client.SharedKey, NetworkUtils::EncryptionProtocol);
    NetDataReader frame(bytes);
    NetDataReader body;
    ClientPacketType type;
    if (!NetworkUtils::ReadData(frame, NetworkUtils::HeadNumber, body, type)) throw ProtocolError("Not a frame");
    if (!Admit(client, type, body)) return;
    try {
        Handle(client, type, body);
    } catch (const ListTooLong& error) {
        Refuse(client, static_cast<int>(type), fmt::format("{}: {}", ToString(type), error.what()));
    }
}

void Role::Handle(Client& client, ClientPacketType type, NetDataReader& body) {
    if (client.Player.PlayerID == 0) {
        // Until the hello that this role expects arrives, every other frame is ignored without an
        // answer, and the connection stays open.
        if (type != helloType) return;
        if (type == ClientPacketType::JoinGameServerPacket)
            Greet(client, Deserialize<JoinGameServerPacket>(body));
        else
            Greet(client, Deserialize<JoinLoadBalancerPacket>(body));
    } else if (type == ClientPacketType::FriendIDChangedPacket) {
        Rename(client, Deserialize<FriendIDChangedPacket>(body).FriendID);
    } else if (type == ClientPacketType::PlayerNameChangedPacket) {
        client.Player.PlayerName = Deserialize<PlayerNameChangedPacket>(body).PlayerName;
    } else {
        HandleGreeted(client, type, body);
    }
}

} // namespace server
