#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace server {

/// Where the four services listen; 0 takes any free port.
struct ServerPorts {
    static constexpr std::uint16_t Default = 7777;

    /// The usual layout, which lets one number name a server: the load balancer and the web answers on `first`,
    /// the game server and the daytime service on the next. For 0, all are free ports.
    static ServerPorts From(std::uint16_t first);

    std::uint16_t LoadBalancer = 0; ///< UDP
    std::uint16_t Game = 0;         ///< UDP
    std::uint16_t Web = 0;          ///< TCP
    std::uint16_t Daytime = 0;      ///< TCP
};

struct ServerOptions {
    std::string Address = "127.0.0.1";
    ServerPorts Ports;
    std::string GameKey = "velmora";
    /// How long a new room waits for its first player.
    double RoomExpirySeconds = 15;
    /// For testing: the share of received datagrams to drop.
    int LossPercent = 0;
};

/// A load balancer, a game server and the web answers that the client wants, running on threads of their own for as
/// long as this object lives. It runs no game rules and keeps nothing on disk.
class LocalServer {
public:
    static constexpr const char* ConnectivityPath = "/generate_204";
    static constexpr const char* AdvertisementPath = "/advertisement.json";

    /// Throws `transport::SocketError` when a port cannot be had.
    explicit LocalServer(const ServerOptions& options);
    ~LocalServer();

    /// The ports actually taken.
    ServerPorts Ports() const;

private:
    class Services;
    std::unique_ptr<Services> services;
};

} // namespace server
