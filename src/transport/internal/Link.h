#pragma once

#include "transport/Host.h"

#include <enet/enet.h>

#include <atomic>
#include <chrono>
#include <deque>
#include <limits>
#include <mutex>

namespace transport {

class Link;

/// Something for the next poll to report.
struct Report {
    enum class Kind { Request, Connected, Received, Latency, Disconnected, Error };

    Kind What;
    std::shared_ptr<Link> From;
    core::Bytes Data;
    DisconnectReason Reason = DisconnectReason::ClosedLocally;
    /// When it came in, which a busy listener may read much later.
    std::chrono::steady_clock::time_point Arrived = std::chrono::steady_clock::now();
};

/// What a host shares with its links. `Sync` guards the reports, the links and every call into ENet.
struct Hub {
    HostSettings Settings;
    std::mutex Sync;
    std::deque<Report> Reports;

    void Post(Report report);
};

/// One connection: the key exchange, the clock and the farewell that ENet lacks, told apart by a leading byte.
/// Only the `Peer` operations take the hub's lock; the others expect it held.
class Link final : public Peer, public std::enable_shared_from_this<Link> {
public:
    /// An outgoing link, not yet dialled.
    Link(std::shared_ptr<Hub> hub, std::string address, std::uint16_t port, std::string key);
    /// An incoming link that has yet to present its key.
    Link(std::shared_ptr<Hub> hub, ENetPeer* incoming);

    ConnectionState State() const override { return state; }
    void Send(core::ByteView message, DeliveryMethod delivery) override;
    void Disconnect(core::ByteView data) override;
    int Ping() const override { return ping; }
    double RemoteUtcTime() const override;
    std::string EndPoint() const override;
    std::string LocalAddress() const override;

    bool NeedsDialling() const { return phase == Phase::Resolving; }
    /// Looks the name up, which may take long: call it without the lock.
    std::optional<ENetAddress> Resolve() const;
    void Dial(ENetHost* host, const std::optional<ENetAddress>& found);

    void OnConnect();
    void OnPacket(core::ByteView packet);
    void OnDisconnect();
    /// Runs the timers.
    void Update();

    /// Returns whether the link is now connected.
    bool Answer(RequestAnswer answer);
    void Close(core::ByteView data);
    /// Lets go of ENet without waiting for the other end.
    void Drop();
    bool IsGone() const { return phase == Phase::Gone; }
    /// An incoming link whose other end has yet to present its key, and since when.
    bool AwaitsKey() const { return phase == Phase::Awaiting; }
    double PhaseStart() const { return phaseStart; }
    /// The other end's IPv4 address, without its port.
    std::uint32_t RemoteHost() const { return remote.host; }
    bool HasEnded() const override { return ended; }

    /// Moves the public state to `to`, unless it has ended.
    bool Advance(ConnectionState to);

private:
    enum class Phase { Resolving, Dialling, Presenting, Awaiting, Requested, Open, Closing, Gone };
    enum class Message : std::uint8_t { Data, Key, Accept, Reject, Farewell, ClockQuestion, ClockAnswer };

    struct Delayed {
        double Due;
        core::Bytes Packet;
    };

    void Attach(ENetPeer* attached);
    void Enter(Phase next);
    void Write(Message kind, core::ByteView body, enet_uint32 flags = ENET_PACKET_FLAG_RELIABLE);
    void Release(double until);
    void Handle(core::ByteView packet);
    void HandleOpen(Message kind, core::ByteView body);
    void OnClockAnswer(core::ByteView body);
    void ReportEnd(DisconnectReason reason, core::ByteView data = {});
    void Fail(DisconnectReason reason);

    const std::shared_ptr<Hub> hub;
    const std::string address;
    const std::uint16_t port;
    const std::string key;

    ENetPeer* peer = nullptr;
    ENetAddress remote{};
    Phase phase;
    bool owesEndReport;
    double phaseStart;
    double lastHeard = 0;
    double nextClockQuestion = 0;
    double bestRoundTrip = std::numeric_limits<double>::infinity();
    std::deque<Delayed> delayed;

    std::atomic<ConnectionState> state = ConnectionState::Outgoing;
    std::atomic<bool> ended = false;
    std::atomic<int> ping = 0;
    /// The other end's clock less our steady one.
    std::atomic<double> clockOffset = 0;
};

} // namespace transport
