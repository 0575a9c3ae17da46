/*
 * Settles which server this run plays on and writes its addresses into the shared
 * `ServerSettings`. The constructor lays the command line over the configuration, tries to host
 * when the server belongs on this machine, publishes the addresses, and only then probes the port
 * if hosting failed. `local` says what to host and `embedded` holds the running server, so
 * `HostIfFree` can be called again later and does nothing once a server runs or when `local` is
 * empty.
 */
#include "app/ServerChoice.h"

#include "core/Log.h"
#include "engine/content/Content.h"
#include "engine/platform/Http.h"
#include "network/ServerSettings.h"
#include "network/SyncViewDatabase.h"
#include "transport/Host.h"

#include <cstdio>

namespace app {
namespace {

/// A server of the game answers at once, but a busy machine may take a while; the login screen waits as long.
constexpr engine::HttpLimits ProbeLimits{.Seconds = 5, .BodyBytes = 4096};
constexpr int NoContent = 204;
/// How many other first ports are tried, two apart, for one to suggest.
constexpr int PortsToTry = 20;

// Another program on the port may well speak HTTP, so an answer alone is not enough: a 200 or 404
// counts as a stranger, and only 204 on this path as a server of the game.
bool AnswersAsServer(const server::ServerOptions& server) {
    const engine::HttpResponse answer = engine::Http::GetNow(
        fmt::format("http://{}:{}{}", server.Address, server.Ports.Web, server::LocalServer::ConnectivityPath),
        ProbeLimits);
    return answer.Error.empty() && answer.Status == NoContent;
}

/// A first port after the taken one that could be hosted on now, or 0.
int FreePortAfter(server::ServerOptions server) {
    const int taken = server.Ports.LoadBalancer;
    // With 7777 taken, this tries 7779, 7781 and so on, stepping over the second port that each
    // server takes. Staying below 65535 leaves room for that second port.
    for (int port = taken + 2; port < taken + 2 * PortsToTry && port < UINT16_MAX; port += 2) {
        server.Ports = server::ServerPorts::From(static_cast<std::uint16_t>(port));
        try {
            // Constructing a server is the test, since it throws when a port cannot be had. The
            // trial ends on return and gives the ports back, so the result holds only for that
            // moment.
            server::LocalServer trial(server);
            return port;
        } catch (const transport::SocketError&) {
        }
    }
    return 0;
}

void Publish(const std::string& address, const server::ServerPorts& ports, const std::string& gameKey) {
    const std::string web = fmt::format("http://{}:{}", address, ports.Web);
    // This assigns the whole object, so fields not named here, such as `TakenPort`, go back to
    // their defaults. `TellPortTaken` must therefore run after it.
    network::ServerSettings::Current() = {.ServerAddress = address,
                                          .ServerPort = ports.LoadBalancer,
                                          .GameKey = gameKey,
                                          .ConnectivityUrl = web + server::LocalServer::ConnectivityPath,
                                          .TimeServerHost = address,
                                          .TimeServerPort = ports.Daytime,
                                          .FirstWebTimeUrl = web + server::LocalServer::ConnectivityPath,
                                          .SecondWebTimeUrl = web + server::LocalServer::AdvertisementPath,
                                          .AdvertisementUrl = web + server::LocalServer::AdvertisementPath};
}

} // namespace

ServerChoice::ServerChoice(const Options& options) {
    const auto configured = engine::Content::Load<network::SyncViewDatabase>(network::SyncViewDatabase::AssetPath);
    if (!configured) throw std::runtime_error("the network's configuration is missing from content/");

    server::ServerOptions chosen;
    const std::string address = options.ServerAddress.value_or(configured->ServerAddress);
    // A server named with `--server` counts as remote even if the address is this machine's, and
    // nothing is hosted for it.
    const bool isLocal = !options.ServerAddress && address == chosen.Address;
    // A run that nobody watches keeps to a server of its own, so that several can go on side by side.
    const bool isPrivate = isLocal && (options.Headless || options.Offscreen);
    // The command line wins, then 0 (any free ports) for a private run, then the configuration.
    // `From` fills in all the ports, so the separate web and daytime choices have to follow it.
    chosen.Ports = server::ServerPorts::From(options.ServerPort.value_or(isPrivate ? 0 : configured->ServerPort));
    chosen.Ports.Web = options.WebPort.value_or(chosen.Ports.Web);
    chosen.Ports.Daytime = options.DaytimePort.value_or(chosen.Ports.Daytime);
    chosen.GameKey = options.GameKey.value_or(configured->GameKey);

    if (isLocal) local = chosen;
    HostIfFree();
    if (!embedded) core::Log::Info("Playing on the server at {}:{}", address, chosen.Ports.LoadBalancer);
    // The embedded server's own ports are used where there is one, because after asking for port 0
    // only it knows the real numbers.
    Publish(address, embedded ? embedded->Ports() : chosen.Ports, chosen.GameKey);
    // Failing to host is normal when another copy of the game already serves here; the player is
    // told only if nothing answers as one.
    if (local && !embedded && !AnswersAsServer(*local)) TellPortTaken();
}

void ServerChoice::HostIfFree() {
    if (!local || embedded) return;
    try {
        // If this throws, `embedded` stays empty, so a later call tries again.
        embedded.emplace(*local);
        core::Log::Info("Hosting a server at {}:{}", local->Address, embedded->Ports().LoadBalancer);
        network::ServerSettings::Current().TakenPort = 0;
    } catch (const transport::SocketError& error) {
        core::Log::Debug("Not hosting: {}", error.what());
    }
}

// Reads `local` without a check, so call it only when that is set.
void ServerChoice::TellPortTaken() {
    network::ServerSettings& settings = network::ServerSettings::Current();
    settings.TakenPort = local->Ports.LoadBalancer;
    settings.FreePort = FreePortAfter(*local);
    const std::string choice = settings.FreePort != 0 ? fmt::format("--port {}", settings.FreePort) : "--port";
    const std::string message = fmt::format(
        "port {} or {} on this machine is held by another program, which is not a server of this game, so the game "
        "cannot host one there; close that program, or start the game with {} to use other ports",
        local->Ports.LoadBalancer, local->Ports.Game, choice);
    core::Log::Warning("{}", message);
    fmt::print(stderr, "velmora: {}\n", message);
}

} // namespace app
