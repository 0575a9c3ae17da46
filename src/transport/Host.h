#pragma once

#include "transport/Peer.h"

#include <chrono>
#include <functional>
#include <stdexcept>

namespace transport {

/// A socket could not be opened.
class SocketError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A bad link, for testing. It acts on what this end receives.
struct Simulation {
    bool Latency = false;
    int MinLatencyMs = 30;
    int MaxLatencyMs = 100;
    bool PacketLoss = false;
    int PacketLossPercent = 10;
};

struct HostSettings {
    std::string Address = "0.0.0.0";
    /// 0 takes any free port.
    std::uint16_t Port = 0;
    std::size_t MaxPeers = 2;
    /// Kept for peers that set it; every connection here goes straight to a server.
    bool NatPunchEnabled = false;
    int UpdateIntervalMs = 5;
    /// A pause after each update, in which datagrams gather. A busy server then wakes once for many, not for each.
    int GatherMs = 0;
    int PingIntervalMs = 1000;
    int DisconnectTimeoutMs = 5000;
    int ConnectRetryMs = 500;
    int MaxConnectAttempts = 10;
    Simulation Simulate;
    /// Called, on any thread, when there is something to poll. It must not call the host or a peer.
    std::function<void()> Wake;
};

/// What the sockets of this process have carried, both ways: datagrams, and their bytes with the transport's own
/// headers (not those of UDP and IP).
struct Traffic {
    std::uint64_t Datagrams = 0;
    std::uint64_t Bytes = 0;
};

/// Everything that every `Host` of this process has sent and received since it started; safe on any thread.
Traffic CarriedSoFar();

/// One reliable-UDP socket and its connections. A thread of its own keeps them alive between polls.
class Host {
public:
    /// Throws `SocketError`.
    explicit Host(HostSettings settings);

    /// Closes every connection, waiting a moment at most for the other ends to hear of it.
    ~Host();

    /// Starts a connection that presents `key`. Every failure comes as a disconnect report.
    PeerPtr Connect(std::string address, std::uint16_t port, std::string key);

    /// Reports everything that has happened since the last poll, in order.
    void PollEvents(Listener& listener);

    /// Sends what is waiting now instead of at the next update.
    void Flush();

    /// When the oldest report that no poll has taken yet came in, or now when none waits. Whatever came in before
    /// then has reached the listener, however slowly it polls, so a deadline counted to this time waits on the other
    /// end alone.
    std::chrono::steady_clock::time_point HeardUpTo() const;

    std::uint16_t Port() const;

private:
    class Service;
    std::unique_ptr<Service> service;
};

} // namespace transport
