#pragma once

#include "core/Bytes.h"

#include <memory>

namespace transport {

enum class DeliveryMethod {
    ReliableOrdered,
    /// May be lost, but never arrives ahead of a message sent before it.
    Sequenced,
};

enum class ConnectionState { Outgoing, Connected, Disconnected };

enum class DisconnectReason {
    UnknownHost,
    ConnectionFailed,
    ConnectionRejected,
    Timeout,
    ClosedByRemote,
    ClosedLocally
};

/// The other end of one connection. Any thread may use it, also after its host is gone.
class Peer {
public:
    virtual ~Peer() = default;

    /// Changes inside the host's poll, and at once on `Disconnect`.
    virtual ConnectionState State() const = 0;

    /// Whether this end knows that the connection is over, though a poll may not have reported it yet: what it sent
    /// before its end is still reported, but an answer to it would reach nobody.
    virtual bool HasEnded() const = 0;

    /// Does nothing unless connected.
    virtual void Send(core::ByteView message, DeliveryMethod delivery) = 0;

    /// Ends the connection here at once; the next poll reports it, whether or not the other end answers.
    /// `data` reaches the other end with its own report.
    virtual void Disconnect(core::ByteView data = {}) = 0;

    /// The round-trip time in milliseconds.
    virtual int Ping() const = 0;

    /// The other end's clock, in seconds since 1970 UTC.
    virtual double RemoteUtcTime() const = 0;

    /// "address:port".
    virtual std::string EndPoint() const = 0;

    /// The address of this machine that the other end can reach.
    virtual std::string LocalAddress() const = 0;
};

using PeerPtr = std::shared_ptr<Peer>;

enum class RequestAnswer { Accept, Reject, Ignore };

/// Receives what a host's poll reports, on the polling thread and with no lock held.
class Listener {
public:
    virtual ~Listener() = default;

    virtual RequestAnswer OnConnectionRequest(std::string_view /*key*/) { return RequestAnswer::Ignore; }
    virtual void OnPeerConnected(const PeerPtr& peer) = 0;
    virtual void OnReceive(const PeerPtr& peer, core::ByteView message) = 0;

    /// Comes exactly once for each peer that was dialled or accepted.
    virtual void OnPeerDisconnected(const PeerPtr& peer, DisconnectReason reason, core::ByteView data) = 0;
    virtual void OnLatencyUpdate(const PeerPtr& /*peer*/, int /*milliseconds*/) {}
    virtual void OnNetworkError(std::string_view /*error*/) {}
};

} // namespace transport
