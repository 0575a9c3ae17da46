#pragma once

#include "support/Client.h"

namespace support {

/// A real `velmora-server` on free loopback ports. Declare it ahead of its clients.
class TestServer {
public:
    /// `arguments` are more of its command line.
    explicit TestServer(std::vector<std::string> arguments = {});
    /// The test fails unless the server ends cleanly.
    ~TestServer();

    /// Options for a client that plays on this server, with `arguments` added to its command line.
    ClientOptions Options(std::vector<std::string> arguments = {}) const;

    /// Ends it at once, as a crash would.
    void Kill() { process->Kill(); }
    /// Starts a fresh one on the same ports.
    void Restart();

    int ProcessID() const { return process->ID(); }
    /// What it has written to standard error so far, such as its warnings, one entry a line. It is passed on to ours
    /// when it ends.
    std::vector<std::string> ErrorLines() const;
    /// The load balancer's port; the game server's is the next.
    std::uint16_t Port() const { return static_cast<std::uint16_t>(port); }

private:
    /// False when its ports are taken.
    bool Start();

    std::vector<std::string> arguments;
    TempFolder folder;
    int port = 0;
    std::optional<Process> process;
};

} // namespace support
