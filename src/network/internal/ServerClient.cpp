/*
 * Carries one connection from opening to end on behalf of its subclasses. Connect stores a host
 * and peer in the session, and PollEvents then drives the callbacks: the peer connects, SendHello
 * runs, and Accept stores the player ID and the shared key with which later frames are scrambled
 * and read. Queued frames wait in the session until RunWork sends them. The session's mutex is not
 * recursive, so its lock is released before any virtual hook runs.
 */
#include "network/internal/ServerClient.h"

#include "network/internal/State.h"
#include "protocol/DataUtils.h"
#include "protocol/packets/ConnectionPackets.h"

namespace network {
namespace {

using core::Log::Error;

NetDataWriter Scrambled(const NetDataWriter& frame, core::ByteView key) {
    return DataUtils::EncryptData(frame.Data(), key, NetworkUtils::EncryptionProtocol);
}

} // namespace

bool ServerClient::IsConnected() {
    return session.Lock()->IsConnected();
}

bool ServerClient::IsReady() {
    const auto held = session.Lock();
    return held->IsConnected() && held->PlayerID != 0;
}

bool ServerClient::IsRunning() {
    return session.Lock()->Host != nullptr;
}

int ServerClient::GetPing() {
    const PeerPtr peer = Connection();
    return peer ? peer->Ping() : 0;
}

std::uint64_t ServerClient::PlayerID() {
    return session.Lock()->PlayerID;
}

Guid ServerClient::UniqueGUID() {
    return session.Lock()->UniqueGUID;
}

PeerPtr ServerClient::Connection() {
    return session.Lock()->Connection;
}

bool ServerClient::Connect(const std::string& address, int port) {
    // A call that overlaps another returns false at once and leaves the first one's work alone.
    if (connectionCreateIsWorking.exchange(true)) return false;
    const bool started = core::Guarded(name, [&] {
        // Ports 0 and 65536 both throw here, before the old connection is touched.
        if (port < 1 || port > UINT16_MAX) throw std::out_of_range(fmt::format("{} is not a port", port));

        // The old host is about to go, and with it any report of its connection's end.
        const PeerPtr unfinished = session.Lock()->Unfinished;
        // Does nothing when no peer is unfinished. OnEnded runs inside this call while the flag is
        // still set, so a Connect made from it returns false.
        DoDisconnectionWork(unfinished, transport::DisconnectReason::ClosedLocally);

        const Settings settings = State::Get().Settings.Get();
        const auto host = std::make_shared<transport::Host>(
            transport::HostSettings{.NatPunchEnabled = true, .UpdateIntervalMs = 1, .Simulate = settings.Simulation});
        const PeerPtr peer = host->Connect(address, static_cast<std::uint16_t>(port), settings.GameKey);
        session.Set({.Host = host, .Connection = peer, .Unfinished = peer});
    });
    connectionCreateIsWorking = false;
    return started;
}

void ServerClient::Disconnect(const std::string& reason) {
    const auto held = session.Lock();
    held->SendQueue.clear();
    // Unfinished and PlayerID stay set, so the later report of this peer's end still matches and
    // still tells whether it had been accepted.
    if (const PeerPtr peer = std::exchange(held->Connection, nullptr))
        peer->Disconnect(Scrambled(NetworkUtils::WriteData(DisconnectPacket{reason}), held->SharedKey).Data());
}

void ServerClient::Stop() {
    IsWorking = false;
    // Unfinished goes too, so a late report about the old peer is ignored. The old session is
    // destroyed only after the lock is released.
    session.Set({});
}

void ServerClient::Enqueue(SendDataContainer frame) {
    const auto held = session.Lock();
    // SendData let go of the lock after its own check, so the connection may have closed since.
    if (held->IsConnected()) held->SendQueue.push_back(std::move(frame));
}

void ServerClient::SendDataNow(const NetDataWriter& frame, DeliveryMethod delivery) {
    const auto held = session.Lock();
    if (held->IsConnected()) held->Connection->Send(Scrambled(frame, held->SharedKey).Data(), delivery);
}

void ServerClient::RunWork() {
    if (!IsConnected() || IsWorking.exchange(true)) return;
    try {
        Tick();
    } catch (const std::exception& error) {
        Error("[{}] error in RunWork(). \n{}", name, error.what());
    }
    IsWorking = false;
}

void ServerClient::Tick() {
    // While MaySend is false the frames stay queued for a later tick.
    if (!MaySend()) return;
    Session taken;
    {
        const auto held = session.Lock();
        if (!held->IsConnected()) return;
        taken.Connection = held->Connection;
        taken.SharedKey = held->SharedKey;
        // Peer, key and queue are taken under one lock, so they belong to the same connection;
        // other threads can queue more while these are sent.
        taken.SendQueue.swap(held->SendQueue);
    }
    for (const SendDataContainer& frame : taken.SendQueue)
        taken.Connection->Send(Scrambled(frame.DataWriter, taken.SharedKey).Data(), frame.DeliveryMethod);
}

void ServerClient::PollEvents() {
    // The copy keeps the host alive if a callback calls Stop, and lets the callbacks take the
    // session lock themselves.
    const auto host = session.Lock()->Host;
    if (host) host->PollEvents(*this);
}

void ServerClient::OnPeerConnected(const PeerPtr& peer) {
    const KeyPair keys = VelmoraNetwork::EncryptionEnabled() ? KeyPair::Generate() : KeyPair{};
    {
        const auto held = session.Lock();
        // The peer may have been dropped or replaced while the keys were being generated.
        if (held->Connection != peer) return;
        held->Keys = keys;
    }
    SendHello(*peer, keys.PublicKey);
}

bool ServerClient::Accept(NetDataReader& body) {
    const auto packet = Deserialize<PlayerJoinAcceptedPacket>(body);
    const KeyPair keys = session.Lock()->Keys;
    // An empty private key means that OnPeerConnected made no keys. The secret is then present but
    // empty and passes the check below; it is missing only when Agree fails.
    const bool encrypted = !keys.PrivateKey.empty();
    const auto secret = encrypted ? keys.Agree(packet.ServersidePublicKey) : core::Bytes();
    if (!secret) {
        Error("[{}] The server's key of {} bytes is not usable. Connection closed.", name,
              packet.ServersidePublicKey.size());
        Disconnect(UserRequest);
        return false;
    }
    if (encrypted) core::Log::Info("Encrypted connection ready {}", secret->size());

    const auto held = session.Lock();
    // The main thread may have closed this connection, and even opened the next, since the frame was read.
    if (!held->Connection || held->Connection->State() != transport::ConnectionState::Connected) return false;
    // These change under one lock, so whoever sees IsReady turn true also sends with the agreed
    // key.
    held->PlayerID = packet.PlayerID;
    held->UniqueGUID = packet.UniqueGUID;
    held->SharedKey = *secret;
    return true;
}

void ServerClient::OnReceive(const PeerPtr& peer, core::ByteView message) {
    core::Bytes key;
    {
        const auto held = session.Lock();
        if (held->Connection != peer) return;
        // Still empty until Accept has run, so the frame that carries the acceptance is itself
        // read without decryption.
        key = held->SharedKey;
    }
    core::Guarded(name, [&] { Read(*peer, message, key); });
}

void ServerClient::Read(transport::Peer& peer, core::ByteView message, const core::Bytes& key) {
    NetDataReader frame(message);
    if (!key.empty()) {
        NetDataReader scrambled(message);
        if (!NetworkUtils::ReadEncryptedHead(scrambled, frame, key, NetworkUtils::HeadNumber))
            return OnDecryptionFailed();
    }
    NetDataReader body;
    ClientPacketType type;
    if (NetworkUtils::ReadData(frame, NetworkUtils::HeadNumber, body, type)) return Dispatch(type, body);
    core::Log::Info("[{}] read failed. Connection closed.", name);
    // Unlike Disconnect, this leaves Connection set and passes no reason.
    peer.Disconnect();
}

void ServerClient::LogWrongType(ClientPacketType type) {
    Error("[GameServer] Wrong ClientPacketType={} ignored.", ToString(type));
}

void ServerClient::OnPeerDisconnected(const PeerPtr& peer, transport::DisconnectReason reason, core::ByteView) {
    DoDisconnectionWork(peer, reason);
}

void ServerClient::OnNetworkError(std::string_view error) {
    // A connection that the error ends is reported like any other, so there is nothing more to do here.
    const PeerPtr peer = Connection();
    Error("[{}] NetworkError: {}{}{}", name, error, ErrorSeparator(), peer ? core::EnumName(peer->State()) : "");
}

void ServerClient::DoDisconnectionWork(const PeerPtr& peer, transport::DisconnectReason reason) {
    bool wasAccepted = false;
    {
        const auto held = session.Lock();
        // The reset below clears Unfinished, so each peer's end is handled once, and a report
        // about an earlier peer cannot wipe the current session.
        if (!peer || held->Unfinished != peer) return;
        wasAccepted = held->PlayerID != 0 && !held->UniqueGUID.IsEmpty();
        *held = {.Host = held->Host};
    }
    OnEnded(reason, wasAccepted);
    // Turned down at the door: the server does not take this game's key, and asking again will not change that.
    if (reason == transport::DisconnectReason::ConnectionRejected)
        State::Get().Queue(VelmoraNetwork::OnConnectionRefused);
}

} // namespace network
