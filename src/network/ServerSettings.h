#pragma once

#include <optional>
#include <string>

namespace network {

/// Where the servers are in this run. The program fills it in before the first scene; game code only reads it.
struct ServerSettings {
    static ServerSettings& Current();

    /// When set, these replace the values of the `SyncViewDatabase` resource.
    std::optional<std::string> ServerAddress;
    std::optional<int> ServerPort;
    std::optional<std::string> GameKey;

    /// Answers a GET with status 204 when the network is there.
    std::string ConnectivityUrl;
    /// A daytime service on TCP.
    std::string TimeServerHost;
    int TimeServerPort = 13;
    /// Two pages whose "date" header stands in when the daytime service fails.
    std::string FirstWebTimeUrl;
    std::string SecondWebTimeUrl;
    /// The advertisement control record.
    std::string AdvertisementUrl;

    /// Set while the server was to run in this program but another program, which is no server of the game, holds
    /// its port: that port, and one that was free to choose instead (0 when none was found).
    int TakenPort = 0;
    int FreePort = 0;
};

inline ServerSettings& ServerSettings::Current() {
    static ServerSettings settings;
    return settings;
}

} // namespace network
