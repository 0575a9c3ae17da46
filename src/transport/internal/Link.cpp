/*
 * Runs one connection over an ENet peer as a small state machine, where the phase decides which
 * messages count. A dialling link resolves, dials, presents its key and opens on Accept; an
 * incoming one awaits the key, posts a request and opens when Answer accepts it. ENet events enter
 * through OnConnect, OnPacket and OnDisconnect, Update runs the time limits, and results leave as
 * reports in the shared hub. The phase belongs to the code under the hub's lock, while the atomic
 * state, ended, ping and clock offset can be read without it.
 */
#include "transport/internal/Link.h"

#include "core/Random.h"

#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <utility>

namespace transport {
namespace {

constexpr double Millisecond = 0.001;
// How long a closing link keeps its ENet peer, so that a farewell or rejection can still be
// delivered.
constexpr double LingerSeconds = 1;
/// How many times the usual patience a handshake may wait for an answer from a live but busy end.
constexpr double SlowestAnswer = 6;

template <class Clock>
double SecondsOn() {
    return std::chrono::duration<double>(Clock::now().time_since_epoch()).count();
}

double Now() {
    return SecondsOn<std::chrono::steady_clock>();
}

/// The body of every clock message.
struct ClockTimes {
    /// The asker's steady clock, echoed in the answer.
    double Asked = 0;
    // Filled in at construction, so a fresh ClockTimes carries the time at which it was made.
    double Utc = SecondsOn<std::chrono::system_clock>();

    core::ByteView Bytes() const { return {reinterpret_cast<const std::uint8_t*>(this), sizeof *this}; }

    // Takes exactly the size of the struct and finite numbers, because a NaN would slip through
    // the comparisons in OnClockAnswer and spoil the offset.
    static std::optional<ClockTimes> From(core::ByteView bytes) {
        ClockTimes times;
        if (bytes.size() != sizeof times) return std::nullopt;
        std::memcpy(&times, bytes.data(), sizeof times);
        if (!std::isfinite(times.Asked) || !std::isfinite(times.Utc)) return std::nullopt;
        return times;
    }
};

std::string IpText(const ENetAddress& address) {
    std::array<char, 64> text{};
    enet_address_get_host_ip(&address, text.data(), text.size());
    return text.data();
}

} // namespace

// Links call this with the hub's lock held, so Wake runs under it; a callback that called Send
// would lock the same mutex twice.
void Hub::Post(Report report) {
    Reports.push_back(std::move(report));
    if (Settings.Wake) Settings.Wake();
}

// The end report is owed from the start, so even a failed name lookup reaches the listener.
Link::Link(std::shared_ptr<Hub> hub, std::string address, std::uint16_t port, std::string key)
    : hub(std::move(hub)), address(std::move(address)), port(port), key(std::move(key)), phase(Phase::Resolving),
      owesEndReport(true), phaseStart(Now()) {}

// No end report is owed until Answer accepts the link, so a stranger that never gets in leaves no
// trace with the listener. OnConnect sets only the throttle here, as the phase is already
// Awaiting.
Link::Link(std::shared_ptr<Hub> hub, ENetPeer* incoming)
    : hub(std::move(hub)), address(IpText(incoming->address)), port(incoming->address.port), phase(Phase::Awaiting),
      owesEndReport(false), phaseStart(Now()) {
    Attach(incoming);
    OnConnect();
}

void Link::Send(core::ByteView message, DeliveryMethod delivery) {
    const std::lock_guard lock(hub->Sync);
    if (phase != Phase::Open) return;
    // Without the reliable flag ENet sequences a packet and drops late ones. The fragment flag
    // keeps a large one unreliable too, where ENet would otherwise send its pieces reliably.
    Write(Message::Data, message,
          delivery == DeliveryMethod::Sequenced ? ENET_PACKET_FLAG_UNRELIABLE_FRAGMENT : ENET_PACKET_FLAG_RELIABLE);
}

void Link::Disconnect(core::ByteView data) {
    const std::lock_guard lock(hub->Sync);
    Close(data);
}

double Link::RemoteUtcTime() const {
    return Now() + clockOffset;
}

std::string Link::EndPoint() const {
    return address + ":" + std::to_string(port);
}

std::string Link::LocalAddress() const {
    // Connecting a datagram socket sends nothing, but makes the system choose the route.
    const std::lock_guard lock(hub->Sync);
    ENetAddress local{};
    const ENetSocket probe = enet_socket_create(ENET_SOCKET_TYPE_DATAGRAM);
    const bool found = enet_socket_connect(probe, &remote) == 0 && enet_socket_get_address(probe, &local) == 0;
    enet_socket_destroy(probe);
    return found ? IpText(local) : hub->Settings.Address;
}

// Reads only const members, which is why it can run without the lock.
std::optional<ENetAddress> Link::Resolve() const {
    ENetAddress found{.port = port};
    if (enet_address_set_host(&found, address.c_str()) != 0) return std::nullopt;
    return found;
}

void Link::Dial(ENetHost* host, const std::optional<ENetAddress>& found) {
    // The lookup ran without the lock, so Disconnect may have ended the link meanwhile; dialling
    // then would revive it.
    if (phase != Phase::Resolving) return;
    if (!found) return Fail(DisconnectReason::UnknownHost);
    ENetPeer* dialled = enet_host_connect(host, &*found, 1, 0);
    if (!dialled) return Fail(DisconnectReason::ConnectionFailed);
    Attach(dialled);
    Enter(Phase::Dialling);
}

void Link::Attach(ENetPeer* attached) {
    peer = attached;
    peer->data = this;
    // A copy, so that the remote address outlives the ENet peer.
    remote = peer->address;
}

void Link::Enter(Phase next) {
    phase = next;
    phaseStart = lastHeard = Now();
}

void Link::OnConnect() {
    // Left alone, ENet drops sequenced messages on purpose whenever the round-trip time wavers.
    enet_peer_throttle_configure(peer, ENET_PEER_PACKET_THROTTLE_INTERVAL, ENET_PEER_PACKET_THROTTLE_SCALE, 0);
    if (phase != Phase::Dialling) return;
    Write(Message::Key, core::ToBytes(key));
    Enter(Phase::Presenting);
}

void Link::OnPacket(core::ByteView packet) {
    lastHeard = Now();
    const Simulation& simulate = hub->Settings.Simulate;
    if (!simulate.Latency) return Handle(packet);
    const double delay = core::Random::Int(simulate.MinLatencyMs, simulate.MaxLatencyMs + 1) * Millisecond;
    // Due times need not rise along the queue, but Release looks only at the front, so order
    // holds: a packet due at 100 ms holds back a later one due at 40 ms.
    delayed.push_back({lastHeard + delay, {packet.begin(), packet.end()}});
}

void Link::Release(double until) {
    // Handle gets a view into the front entry, so the entry is popped afterwards.
    for (; !delayed.empty() && delayed.front().Due <= until; delayed.pop_front()) Handle(delayed.front().Packet);
}

// ENet has already ended the connection. The peer is cleared first, so answers written while the
// delayed packets drain go nowhere and Drop does not disconnect again. Draining before Fail puts
// received messages ahead of the end report, and a delayed farewell still gives ClosedByRemote
// instead of Timeout.
void Link::OnDisconnect() {
    peer->data = nullptr;
    peer = nullptr;
    Release(std::numeric_limits<double>::infinity());
    Fail(phase == Phase::Open ? DisconnectReason::Timeout : DisconnectReason::ConnectionFailed);
}

// A message that does not fit the phase is ignored; a second Key, for instance, finds the link in
// Requested and posts no second request.
void Link::Handle(core::ByteView packet) {
    if (packet.empty()) return;
    const auto kind = static_cast<Message>(packet[0]);
    const core::ByteView body = packet.subspan(1);
    if (phase == Phase::Open) {
        HandleOpen(kind, body);
    } else if (phase == Phase::Awaiting && kind == Message::Key) {
        Enter(Phase::Requested);
        hub->Post({Report::Kind::Request, shared_from_this(), {body.begin(), body.end()}});
    } else if (phase == Phase::Presenting && kind == Message::Accept) {
        // A first estimate that leaves out the travel time; the first clock answer replaces it. An
        // unreadable body falls back to this machine's own clock.
        clockOffset = ClockTimes::From(body).value_or(ClockTimes{}).Utc - Now();
        Enter(Phase::Open);
        hub->Post({Report::Kind::Connected, shared_from_this()});
    } else if (phase == Phase::Presenting && kind == Message::Reject) {
        Fail(DisconnectReason::ConnectionRejected);
    }
}

void Link::HandleOpen(Message kind, core::ByteView body) {
    switch (kind) {
    case Message::Data: hub->Post({Report::Kind::Received, shared_from_this(), {body.begin(), body.end()}}); break;
    case Message::Farewell:
        ReportEnd(DisconnectReason::ClosedByRemote, body);
        Enter(Phase::Closing);
        break;
    case Message::ClockQuestion:
        if (const auto times = ClockTimes::From(body))
            Write(Message::ClockAnswer, ClockTimes{.Asked = times->Asked}.Bytes(), ENET_PACKET_FLAG_UNSEQUENCED);
        break;
    case Message::ClockAnswer: OnClockAnswer(body); break;
    default: break;
    }
}

void Link::OnClockAnswer(core::ByteView body) {
    const auto times = ClockTimes::From(body);
    const double now = Now();
    // The echoed time must lie within the current phase, which keeps the round trip from being
    // negative or longer than the connection has been open.
    if (!times || times->Asked > now || times->Asked < phaseStart) return;
    const double roundTrip = now - times->Asked;
    ping = static_cast<int>(roundTrip / Millisecond);

    // The quickest exchange tells the time best. The record fades, so that a slower route is accepted in the end.
    bestRoundTrip += Millisecond;
    // The answer is taken to have been stamped halfway. Asked at 100.00 and heard at 100.08, it
    // gives a ping of about 80 and an offset of Utc + 0.04 - 100.08. The record starts at
    // infinity, so the first answer counts; from a best of 50 ms, a steady 80 ms is accepted after
    // about 30 answers.
    if (roundTrip <= bestRoundTrip) {
        bestRoundTrip = roundTrip;
        clockOffset = times->Utc + roundTrip / 2 - now;
    }
    hub->Post({Report::Kind::Latency, shared_from_this()});
}

void Link::Update() {
    const HostSettings& settings = hub->Settings;
    Release(Now());
    const double now = Now();
    // With the default settings 500 ms times 10 attempts gives 5 seconds, and SlowestAnswer
    // stretches that to 30.
    const double patience = settings.ConnectRetryMs * settings.MaxConnectAttempts * Millisecond;
    switch (phase) {
    case Phase::Dialling:
    case Phase::Awaiting:
        if (now - phaseStart > patience) Fail(DisconnectReason::ConnectionFailed);
        break;
    // A busy server answers late but keeps acknowledging: its silence ends the wait, or a time past any player's
    // patience. Our own answer to a request is in the poll's queue, and a slow poll is no reason to turn anyone away.
    case Phase::Presenting:
    case Phase::Requested: {
        // The signed difference turns a receive time slightly ahead of the clock into a small
        // negative number, not a huge silence.
        const auto quietMs = peer ? static_cast<std::int32_t>(enet_time_get() - peer->lastReceiveTime) : 0;
        const bool silent = quietMs > patience / Millisecond;
        if (silent || now - phaseStart > SlowestAnswer * patience) Fail(DisconnectReason::ConnectionFailed);
        break;
    }
    case Phase::Open:
        if (now - lastHeard > settings.DisconnectTimeoutMs * Millisecond) return Fail(DisconnectReason::Timeout);
        if (now < nextClockQuestion) break;
        nextClockQuestion = now + settings.PingIntervalMs * Millisecond;
        // Besides measuring, the question and its answer keep lastHeard fresh at both ends of an
        // idle connection, so the ping interval must stay well below the disconnect timeout.
        Write(Message::ClockQuestion, ClockTimes{.Asked = now}.Bytes(), ENET_PACKET_FLAG_UNSEQUENCED);
        break;
    case Phase::Closing:
        if (now - phaseStart > LingerSeconds) Drop();
        break;
    default: break;
    }
}

bool Link::Answer(RequestAnswer answer) {
    // The link may have failed while its request waited in the queue. Ignore leaves it in
    // Requested until Update gives up on it.
    if (phase != Phase::Requested || answer == RequestAnswer::Ignore) return false;
    if (answer == RequestAnswer::Reject) {
        Write(Message::Reject, {});
        Enter(Phase::Closing);
        return false;
    }
    Write(Message::Accept, ClockTimes{}.Bytes());
    Enter(Phase::Open);
    owesEndReport = true;
    return Advance(ConnectionState::Connected);
}

// Can be called repeatedly: a closing link returns early, and a gone one has no report owed and no
// peer left.
void Link::Close(core::ByteView data) {
    state = ConnectionState::Disconnected;
    ended = true;
    if (phase == Phase::Closing) return;
    if (phase != Phase::Open) return Fail(DisconnectReason::ClosedLocally);
    Write(Message::Farewell, data);
    // Lets ENet deliver what is queued, the farewell included, before it disconnects.
    enet_peer_disconnect_later(peer, 0);
    ReportEnd(DisconnectReason::ClosedLocally);
    Enter(Phase::Closing);
}

void Link::Fail(DisconnectReason reason) {
    ReportEnd(reason);
    Drop();
}

void Link::Drop() {
    phase = Phase::Gone;
    ended = true;
    if (!peer) return;
    peer->data = nullptr;
    // ENet raises no disconnect event for this call, so OnDisconnect will not follow; Fail
    // therefore reports the end before it drops.
    enet_peer_disconnect_now(std::exchange(peer, nullptr), 0);
}

void Link::ReportEnd(DisconnectReason reason, core::ByteView data) {
    ended = true;
    // Clearing the flag in the same step keeps the end report single, whichever of the paths to an
    // end comes first.
    if (std::exchange(owesEndReport, false))
        hub->Post({Report::Kind::Disconnected, shared_from_this(), {data.begin(), data.end()}, reason});
}

bool Link::Advance(ConnectionState to) {
    // Disconnected is final: a Connected report still queued when Disconnect was called must not
    // bring the state back.
    if (state == ConnectionState::Disconnected) return false;
    state = to;
    return true;
}

void Link::Write(Message kind, core::ByteView body, enet_uint32 flags) {
    if (!peer) return;
    ENetPacket* packet = enet_packet_create(nullptr, 1 + body.size(), flags);
    if (!packet) throw std::bad_alloc();
    packet->data[0] = static_cast<std::uint8_t>(kind);
    std::copy(body.begin(), body.end(), packet->data + 1);
    // ENet owns the packet only once it is queued; after a failure it is still ours to free.
    if (enet_peer_send(peer, 0, packet) != 0) enet_packet_destroy(packet);
}

} // namespace transport
