#include "server/LocalServer.h"

#include "server/internal/GameServer.h"
#include "server/internal/LoadBalancer.h"
#include "server/internal/WebAnswers.h"

#include <condition_variable>
#include <thread>

namespace server {
namespace {

/// The transport's slots: a seat for each player, and as many again for connections that have yet to say hello or are
/// being let go, so that those never take a player's seat.
constexpr std::size_t MaxConnections = 2 * Role::Seats;
constexpr std::chrono::milliseconds HousekeepingInterval{100};
/// What arrives within this time is relayed together, in one datagram for each player.
constexpr int GatherMs = 10;

} // namespace

ServerPorts ServerPorts::From(std::uint16_t first) {
    const auto next = static_cast<std::uint16_t>(first == 0 ? 0 : first + 1);
    return {first, next, first, next};
}

/// Both roles run on one thread, so the rooms need no lock.
class LocalServer::Services {
public:
    explicit Services(const ServerOptions& options)
        : balancerHost(SettingsFor(options, options.Ports.LoadBalancer)),
          gameHost(SettingsFor(options, options.Ports.Game)), web(options.Address, options.Ports.Web),
          daytime(options.Address, options.Ports.Daytime), game(options.GameKey, rooms),
          balancer(options, rooms, game, gameHost.Port()), thread([this] { Run(); }) {}

    ~Services() {
        Signal(stopping);
        thread.join();
    }

    ServerPorts Ports() const { return {balancerHost.Port(), gameHost.Port(), web.Port(), daytime.Port()}; }

private:
    transport::HostSettings SettingsFor(const ServerOptions& options, std::uint16_t port) {
        return {.Address = options.Address,
                .Port = port,
                .MaxPeers = MaxConnections,
                .GatherMs = GatherMs,
                .Simulate = {.PacketLoss = options.LossPercent > 0, .PacketLossPercent = options.LossPercent},
                .Wake = [this] { Signal(hasWork); }};
    }

    void Signal(bool& flag) {
        const std::lock_guard lock(sync);
        flag = true;
        changed.notify_one();
    }

    bool AwaitWork() {
        std::unique_lock lock(sync);
        changed.wait_for(lock, HousekeepingInterval, [this] { return hasWork || stopping; });
        hasWork = false;
        return !stopping;
    }

    void Run() {
        while (AwaitWork()) {
            core::Guarded("the local server", [this] {
                gameHost.PollEvents(game);
                balancerHost.PollEvents(balancer);
                balancer.Update();
                game.ShedSilent(gameHost.HeardUpTo());
                balancer.ShedSilent(balancerHost.HeardUpTo());
                // What is left goes on the next pass, after whatever has come in meanwhile.
                if (game.TakeAwayLeftBehind()) Signal(hasWork);
                gameHost.Flush();
                balancerHost.Flush();
            });
        }
    }

    std::mutex sync;
    std::condition_variable changed;
    bool hasWork = false;
    bool stopping = false;

    transport::Host balancerHost;
    transport::Host gameHost;
    WebAnswers web;
    DaytimeService daytime;
    RoomList rooms;
    GameServer game;
    LoadBalancer balancer;
    std::thread thread;
};

LocalServer::LocalServer(const ServerOptions& options) : services(std::make_unique<Services>(options)) {}

LocalServer::~LocalServer() = default;

ServerPorts LocalServer::Ports() const {
    return services->Ports();
}

} // namespace server
