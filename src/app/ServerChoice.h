#pragma once

#include "app/Options.h"
#include "server/LocalServer.h"

#include <optional>

namespace app {

/// Decides which server this run plays on, and tells the network layer. Unless another machine is named, that is
/// a server inside this process, or the one that already has the ports.
class ServerChoice {
public:
    /// Content must be open.
    explicit ServerChoice(const Options& options);

    /// Starts hosting when nobody else does. Call it now and then, to take over from a game that has quit.
    void HostIfFree();

private:
    /// Tells the player, here and on the login screen, that another program holds the ports, and what to do.
    void TellPortTaken();

    /// Set when the server is to be on this machine.
    std::optional<server::ServerOptions> local;
    std::optional<server::LocalServer> embedded;
};

} // namespace app
