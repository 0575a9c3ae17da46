#include "app/ServerChoice.h"

#include "core/Log.h"
#include "engine/content/Content.h"
#include "network/ServerSettings.h"
#include "network/SyncViewDatabase.h"
#include "transport/Host.h"

namespace app {
namespace {

void Publish(const std::string& address, const server::ServerPorts& ports, const std::string& gameKey) {
    const std::string web = fmt::format("http://{}:{}", address, ports.Web);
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
    const bool isLocal = !options.ServerAddress && address == chosen.Address;
    // A run that nobody watches keeps to a server of its own, so that several can go on side by side.
    const bool isPrivate = isLocal && (options.Headless || options.Offscreen);
    chosen.Ports = server::ServerPorts::From(options.ServerPort.value_or(isPrivate ? 0 : configured->ServerPort));
    chosen.Ports.Web = options.WebPort.value_or(chosen.Ports.Web);
    chosen.Ports.Daytime = options.DaytimePort.value_or(chosen.Ports.Daytime);
    chosen.GameKey = options.GameKey.value_or(configured->GameKey);

    if (isLocal) local = chosen;
    HostIfFree();
    if (!embedded) core::Log::Info("Playing on the server at {}:{}", address, chosen.Ports.LoadBalancer);
    Publish(address, embedded ? embedded->Ports() : chosen.Ports, chosen.GameKey);
}

void ServerChoice::HostIfFree() {
    if (!local || embedded) return;
    try {
        embedded.emplace(*local);
        core::Log::Info("Hosting a server at {}:{}", local->Address, embedded->Ports().LoadBalancer);
    } catch (const transport::SocketError& error) {
        core::Log::Debug("Not hosting: {}", error.what());
    }
}

} // namespace app
