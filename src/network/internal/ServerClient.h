#pragma once

#include "network/internal/Shared.h"
#include "protocol/Guid.h"
#include "protocol/KeyPair.h"
#include "protocol/NetworkUtils.h"
#include "protocol/ThreadHandler.h"
#include "transport/Host.h"

namespace network {

using namespace protocol;
using transport::DeliveryMethod;
using transport::PeerPtr;

/// One framed message, not yet scrambled, waiting for the next tick.
struct SendDataContainer {
    NetDataWriter DataWriter;
    transport::DeliveryMethod DeliveryMethod;
};

/// What the load-balancer and game-server clients share: one connection, its keys and its send queue.
/// Any thread may use it; the callbacks run on the network thread, with no lock held.
class ServerClient : public BaseHandler, protected transport::Listener {
public:
    static constexpr const char* UserRequest = "Disconnect on user request.";

    /// Connecting or connected.
    bool IsConnected();
    /// The server has also accepted the hello.
    bool IsReady();
    /// A socket is open.
    bool IsRunning();
    /// 0 without a peer.
    int GetPing();
    std::uint64_t PlayerID();
    Guid UniqueGUID();
    /// Null when no peer is held.
    PeerPtr Connection();

    /// Frames a packet and queues it; dropped unless `IsConnected`.
    template <class Packet>
    void SendData(const Packet& packet, DeliveryMethod delivery = DeliveryMethod::ReliableOrdered) {
        if (IsConnected()) Enqueue({NetworkUtils::WriteData(packet), delivery});
    }
    /// The same for a record that travels under several types.
    template <class Record>
    void SendData(ClientPacketType type, const Record& record) {
        if (IsConnected()) Enqueue({NetworkUtils::WriteData(type, record), DeliveryMethod::ReliableOrdered});
    }

    /// Sends a frame at once, ahead of the queue.
    void SendDataNow(const NetDataWriter& frame, DeliveryMethod delivery);

    /// Sends the queue.
    void RunWork();
    /// Runs the callbacks for what has arrived.
    void PollEvents();

    /// Forgets the peer at once and closes it with that reason; the disconnection work follows in the next poll.
    void Disconnect(const std::string& reason);
    /// Closes the connection and the socket; nothing is reported.
    void Stop();

protected:
    /// `name` heads the log lines.
    explicit ServerClient(const char* name) : name(name) {}

    bool Connect(const std::string& address, int port);
    /// Takes the player ID and agrees the shared secret; false when the server's key is unusable.
    bool Accept(NetDataReader& body);
    static void LogWrongType(ClientPacketType type);

private:
    struct Session {
        std::shared_ptr<transport::Host> Host;
        PeerPtr Connection;
        /// The peer whose disconnection work has yet to run; it outlasts `Connection` on a local close.
        PeerPtr Unfinished;
        std::uint64_t PlayerID = 0;
        Guid UniqueGUID;
        KeyPair Keys;
        core::Bytes SharedKey;
        std::vector<SendDataContainer> SendQueue;

        bool IsConnected() const {
            return Connection && Connection->State() != transport::ConnectionState::Disconnected;
        }
    };

    virtual void SendHello(const transport::Peer& peer, const core::Bytes& publicKey) = 0;
    virtual void Dispatch(ClientPacketType type, NetDataReader& body) = 0;
    virtual void OnDecryptionFailed() = 0;
    virtual void OnEnded(transport::DisconnectReason reason, bool wasAccepted) = 0;
    virtual bool MaySend() const { return true; }
    /// What stands between the error and the state in the network-error line.
    virtual std::string_view ErrorSeparator() const { return ""; }

    void OnPeerConnected(const PeerPtr& peer) override;
    void OnReceive(const PeerPtr& peer, core::ByteView message) override;
    void OnPeerDisconnected(const PeerPtr& peer, transport::DisconnectReason reason, core::ByteView data) override;
    void OnNetworkError(std::string_view error) override;

    void Enqueue(SendDataContainer frame);
    void Tick();
    void Read(transport::Peer& peer, core::ByteView message, const core::Bytes& key);
    void DoDisconnectionWork(const PeerPtr& peer, transport::DisconnectReason reason);

    const char* const name;
    std::atomic<bool> connectionCreateIsWorking = false;
    Shared<Session> session;
};

} // namespace network
