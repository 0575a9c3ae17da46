/*
 * Runs an ENet host on its own thread and passes what happens there to the caller's thread. The
 * network thread dials new links, services ENet and turns its events into reports in the shared
 * hub; `Poll` takes them out and calls the listener. `hub->Sync` guards the ENet host, the links
 * and the reports, and is released while names are resolved, while the thread waits and while a
 * listener runs. On destruction the links get a short time to close before the rest are dropped.
 */
#include "transport/Host.h"

#include "core/Log.h"
#include "core/Random.h"
#include "transport/Crc32c.h"
#include "transport/internal/Link.h"

#include <poll.h>

#include <algorithm>
#include <atomic>
#include <map>
#include <system_error>
#include <thread>

namespace transport {
namespace {

// `Connect` does not interrupt the wait, so this also bounds how long a first link waits to be
// dialled.
constexpr int IdleIntervalMs = 10;
constexpr std::chrono::milliseconds ClosingPatience{200};
constexpr std::size_t KeylessPerAddress = 16;
constexpr std::size_t KeylessInAll = 64;

/// ENet's hook carries no context, but it only ever runs on its host's own thread.
thread_local int packetLossPercent = 0;

// Atomic, because the threads of several hosts may add to them while another reads.
std::atomic<std::uint64_t> carriedDatagrams = 0;
std::atomic<std::uint64_t> carriedBytes = 0;

/// Moves ENet's own counts into the process's, so that they neither wrap nor vanish with the host.
void CountTraffic(ENetHost& host) {
    // One operand is widened first, so the sum of two 32-bit counts cannot wrap. Clearing the
    // counts afterwards keeps the next call from adding them again.
    carriedDatagrams += std::uint64_t{host.totalSentPackets} + host.totalReceivedPackets;
    carriedBytes += std::uint64_t{host.totalSentData} + host.totalReceivedData;
    host.totalSentPackets = host.totalReceivedPackets = host.totalSentData = host.totalReceivedData = 0;
}

int LoseDatagram(ENetHost*, ENetEvent*) {
    // A result of 1 tells ENet that the datagram has been dealt with, so it is discarded before
    // ENet parses it.
    return core::Random::Int(0, 100) < packetLossPercent ? 1 : 0;
}

enet_uint32 Checksum(const ENetBuffer* buffers, std::size_t count) {
    std::uint32_t crc = 0;
    // ENet passes one datagram as several buffers; each checksum continues from the one before, as
    // if they were contiguous.
    for (const ENetBuffer& buffer : std::span(buffers, count))
        crc = Crc32c({static_cast<const std::uint8_t*>(buffer.data), buffer.dataLength}, crc);
    return crc;
}

std::string LastError() {
    return std::generic_category().message(errno);
}

ENetHost* Open(const HostSettings& settings) {
    // A static local, so that ENet is initialized once, even when several hosts open at the same
    // time.
    [[maybe_unused]] static const int initialized = enet_initialize();
    ENetAddress address{.port = settings.Port};
    if (enet_address_set_host(&address, settings.Address.c_str()) != 0)
        throw SocketError("Unknown address " + settings.Address);
    // One channel, and zero for both bandwidths, which sets no limit.
    ENetHost* host = enet_host_create(&address, settings.MaxPeers, 1, 0, 0);
    if (!host)
        throw SocketError(fmt::format("Cannot open UDP {}:{}: {}", settings.Address, settings.Port, LastError()));
    // Both ends need the same checksum function, or ENet discards what arrives.
    host->checksum = Checksum;
    if (settings.Simulate.PacketLoss) host->intercept = LoseDatagram;
    return host;
}

/// ENet doubles the pause after each resend, so on a lossy link a handshake runs out of time after four tries.
void KeepResendsSteady(ENetPeer& peer, const HostSettings& settings) {
    const auto retry = static_cast<enet_uint32>(settings.ConnectRetryMs);
    const bool measured = peer.lastReceiveTime != 0;
    // With a retry of 500 ms, a round trip of 80 and a variance of 10 give 120, so 500 holds; 600
    // and 50 give 800, which leaves a slow link time to acknowledge. Before anything has been
    // received, ENet's figures are only defaults, so the retry alone counts.
    const enet_uint32 longest = measured ? std::max(retry, peer.roundTripTime + 4 * peer.roundTripTimeVariance) : retry;
    // A caller who never answers gets no more tries than a dial has. Zero is ENet's default.
    const bool halfOpen = peer.state == ENET_PEER_STATE_ACKNOWLEDGING_CONNECT;
    // With a retry of 500 ms and 10 attempts, a half-open peer is given up after about 5 seconds.
    enet_peer_timeout(&peer, 0, 0, halfOpen ? retry * settings.MaxConnectAttempts : 0);

    ENetList* sent = &peer.sentReliableCommands;
    for (ENetListIterator at = enet_list_begin(sent); at != enet_list_end(sent); at = enet_list_next(at)) {
        // The cast works because the list node is the first member of `ENetOutgoingCommand`.
        auto* command = reinterpret_cast<ENetOutgoingCommand*>(at);
        command->roundTripTimeout = std::min(command->roundTripTimeout, longest);
        // ENet looks for overdue commands only once `nextTimeout` has passed, so without this the
        // shortened timeout would still wait for the old moment.
        if (at == enet_list_begin(sent)) peer.nextTimeout = command->sentTime + command->roundTripTimeout;
    }
}

} // namespace

Traffic CarriedSoFar() {
    return {carriedDatagrams.load(), carriedBytes.load()};
}

class Host::Service {
public:
    explicit Service(HostSettings settings) : host(Open(settings)) {
        hub->Settings = std::move(settings);
        // Started in the body, once the settings are in the hub and all members exist, because
        // `Run` uses them at once.
        thread = std::thread([this] { Run(); });
    }

    ~Service() {
        stopping = true;
        thread.join();
        // The thread has ended, so no more reports come. Links are dropped while the ENet host
        // that owns their peers still exists; undelivered reports only move their links to
        // `Disconnected`, without a call to a listener.
        const std::lock_guard lock(hub->Sync);
        for (const auto& link : links) link->Drop();
        for (const Report& report : hub->Reports)
            if (report.From) report.From->Advance(ConnectionState::Disconnected);
        hub->Reports.clear();
        // Takes in what was counted since the last `Pump`, before the host is gone.
        CountTraffic(*host);
        enet_host_destroy(host);
    }

    PeerPtr Connect(std::string address, std::uint16_t port, std::string key) {
        const std::lock_guard lock(hub->Sync);
        // Only queues the link; the network thread resolves and dials it, so a slow name lookup
        // does not block the caller.
        return links.emplace_back(std::make_shared<Link>(hub, std::move(address), port, std::move(key)));
    }

    void Poll(Listener& listener) {
        // The count is taken once, so reports that arrive during delivery wait for the next call
        // and a busy network cannot hold the caller here. The queue is checked as well, since a
        // listener may itself poll and empty it.
        std::unique_lock lock(hub->Sync);
        // One at a time, so that a listener that throws loses no later report.
        for (std::size_t left = hub->Reports.size(); left > 0 && !hub->Reports.empty(); --left) {
            const Report report = std::move(hub->Reports.front());
            hub->Reports.pop_front();
            // Released so that the listener can call back into the host, for example `Connect` or
            // `Flush`, without a deadlock.
            lock.unlock();
            Deliver(report, listener);
            lock.lock();
        }
    }

    void Flush() {
        const std::lock_guard lock(hub->Sync);
        enet_host_flush(host);
    }

    std::uint16_t Port() const { return host->address.port; }

    std::chrono::steady_clock::time_point HeardUpTo() const {
        const std::lock_guard lock(hub->Sync);
        // While reports wait, the oldest one's arrival is the limit: what came later may not have
        // reached the listener yet. With none waiting, the caller is up to date.
        return hub->Reports.empty() ? std::chrono::steady_clock::now() : hub->Reports.front().Arrived;
    }

private:
    void Run() {
        // The variable is per thread, so setting it in the constructor would leave this thread's
        // copy at 0.
        packetLossPercent = hub->Settings.Simulate.PacketLossPercent;
        while (!stopping) Step();

        {
            const std::lock_guard lock(hub->Sync);
            for (const auto& link : links) link->Close({});
        }
        // `Pump` sends the farewells and handles the replies; the loop ends as soon as no link is
        // left, or when the patience runs out.
        const auto deadline = std::chrono::steady_clock::now() + ClosingPatience;
        while (Pump() && std::chrono::steady_clock::now() < deadline) Await(1);
    }

    void Step() {
        DialNewLinks();
        const bool linked = Pump();
        // Lets datagrams collect, so that one `Pump` handles several. Those that came during the
        // sleep make the following `Await` return at once.
        std::this_thread::sleep_for(std::chrono::milliseconds(hub->Settings.GatherMs));
        Await(linked ? hub->Settings.UpdateIntervalMs : IdleIntervalMs);
    }

    void Await(int milliseconds) const {
        pollfd socket{.fd = host->socket, .events = POLLIN};
        poll(&socket, 1, milliseconds);
    }

    void DialNewLinks() {
        std::unique_lock lock(hub->Sync);
        for (std::size_t i = 0; i < links.size(); ++i) {
            // The lock is released during `Resolve`, and a `Connect` may then make the vector
            // reallocate; hence the index and the owned copy. The index stays valid because links
            // are removed only on this thread.
            const std::shared_ptr<Link> link = links[i];
            if (!link->NeedsDialling()) continue;
            lock.unlock();
            const auto address = link->Resolve();
            lock.lock();
            link->Dial(host, address);
        }
    }

    /// Returns whether any link is left.
    bool Pump() {
        const std::lock_guard lock(hub->Sync);
        ENetEvent event;
        int result = 0;
        while ((result = enet_host_service(host, &event, 0)) > 0) Handle(event);
        // A negative result is a socket error; it is passed on only while there are links that it
        // could affect.
        if (result < 0 && !links.empty()) hub->Post({Report::Kind::Error, nullptr, core::ToBytes(LastError())});
        for (const auto& link : links) link->Update();
        std::erase_if(links, [](const auto& link) { return link->IsGone(); });
        // Sends what the updates have just queued, instead of leaving it to the next round.
        enet_host_flush(host);
        CountTraffic(*host);
        // Comes after the flush, because ENet lists a reliable command as sent only when it goes
        // out, and those commands need their timeouts capped too.
        for (ENetPeer& peer : std::span(host->peers, host->peerCount))
            if (peer.state != ENET_PEER_STATE_DISCONNECTED) KeepResendsSteady(peer, hub->Settings);
        return !links.empty();
    }

    void Handle(const ENetEvent& event) {
        // Null for a peer that no link has claimed; a connect event without a link is therefore a
        // new caller from outside.
        auto* link = static_cast<Link*>(event.peer->data);
        if (event.type == ENET_EVENT_TYPE_RECEIVE) {
            if (link) link->OnPacket({event.packet->data, event.packet->dataLength});
            // A received packet belongs to the receiver, so it is destroyed even when no link took
            // it.
            enet_packet_destroy(event.packet);
        } else if (event.type == ENET_EVENT_TYPE_DISCONNECT) {
            if (link) link->OnDisconnect();
        } else if (link) {
            link->OnConnect();
        } else {
            // Room is made before the new link is added, so the newcomer is not among the
            // candidates.
            MakeRoomForCaller(event.peer->address.host);
            links.push_back(std::make_shared<Link>(hub, event.peer));
        }
    }

    /// Callers that never present their key would fill every slot: one address may keep a few waiting, and all
    /// together a few more; past that, the address that keeps the most lets go of its longest waiting. An honest caller
    /// presents its key at once, and so waits too briefly to be the one let go.
    void MakeRoomForCaller(std::uint32_t address) {
        struct Waiting {
            std::size_t Count = 0;
            Link* Longest = nullptr;
        };
        std::map<std::uint32_t, Waiting> waiting;
        std::size_t inAll = 0;
        for (const auto& link : links) {
            if (!link->AwaitsKey()) continue;
            Waiting& here = waiting[link->RemoteHost()];
            ++here.Count;
            ++inAll;
            if (!here.Longest || link->PhaseStart() < here.Longest->PhaseStart()) here.Longest = link.get();
        }
        // An address with 16 waiting pays for its own 17th caller, and the others are left alone.
        if (const auto own = waiting.find(address); own != waiting.end() && own->second.Count >= KeylessPerAddress)
            return own->second.Longest->Drop();
        if (inAll < KeylessInAll) return;
        // With 16, 15, 13, 10 and 10 waiting, the total is 64, so a caller from a sixth address
        // costs the first one its longest waiting link. At least 64 are waiting here, so the map
        // is not empty.
        std::ranges::max_element(waiting, {}, [](const auto& entry) {
            return entry.second.Count;
        })->second.Longest->Drop();
    }

    bool Locked(const auto& work) {
        const std::lock_guard lock(hub->Sync);
        return work();
    }

    // Runs on the polling thread without the lock, which is taken only to change a link's state,
    // not around the listener. `OnPeerConnected` follows only if that change returns true.
    void Deliver(const Report& report, Listener& listener) {
        const std::shared_ptr<Link>& link = report.From;
        switch (report.What) {
        case Report::Kind::Request: {
            const RequestAnswer answer = listener.OnConnectionRequest(core::ToText(report.Data));
            if (Locked([&] { return link->Answer(answer); })) listener.OnPeerConnected(link);
            break;
        }
        case Report::Kind::Connected:
            if (Locked([&] { return link->Advance(ConnectionState::Connected); })) listener.OnPeerConnected(link);
            break;
        case Report::Kind::Received:
            // The listener may have closed the link after this report was queued; such leftovers
            // are skipped.
            if (link->State() == ConnectionState::Connected) listener.OnReceive(link, report.Data);
            break;
        case Report::Kind::Latency:
            if (link->State() == ConnectionState::Connected) listener.OnLatencyUpdate(link, link->Ping());
            break;
        case Report::Kind::Disconnected:
            // The state changes first, so the listener already finds the peer disconnected.
            link->Advance(ConnectionState::Disconnected);
            listener.OnPeerDisconnected(link, report.Reason, report.Data);
            break;
        // Error reports carry no link, so only their data may be used.
        case Report::Kind::Error: listener.OnNetworkError(core::ToText(report.Data)); break;
        }
    }

    const std::shared_ptr<Hub> hub = std::make_shared<Hub>();
    ENetHost* const host;
    std::vector<std::shared_ptr<Link>> links;
    std::atomic<bool> stopping = false;
    std::thread thread;
};

Host::Host(HostSettings settings) : service(std::make_unique<Service>(std::move(settings))) {}

// Defined here because destroying the `unique_ptr` needs the complete `Service`.
Host::~Host() = default;

PeerPtr Host::Connect(std::string address, std::uint16_t port, std::string key) {
    return service->Connect(std::move(address), port, std::move(key));
}

void Host::PollEvents(Listener& listener) {
    service->Poll(listener);
}

void Host::Flush() {
    service->Flush();
}

std::uint16_t Host::Port() const {
    return service->Port();
}

std::chrono::steady_clock::time_point Host::HeardUpTo() const {
    return service->HeardUpTo();
}

} // namespace transport
