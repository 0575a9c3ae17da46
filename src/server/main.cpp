/*
 * Parses the command line into options, starts a server, prints its ports to standard output and
 * then sleeps until a termination signal arrives. The signals are blocked before the server
 * exists, because new threads inherit the mask. The server lives inside the guarded block, so it
 * is torn down on leaving that block, before the exit status is returned.
 */
#include "core/Json.h"
#include "core/Log.h"
#include "server/LocalServer.h"

#include <CLI/CLI.hpp>

#include <csignal>
#include <iostream>

int main(int argc, char** argv) {
    server::ServerOptions options;
    std::uint16_t port = server::ServerPorts::Default;
    bool verbose = false;

    CLI::App app("Hosts Velmora rooms. Prints its ports as one line of JSON once it is ready.");
    app.option_defaults()->always_capture_default();
    app.add_option("--listen", options.Address, "The address to listen on; 0.0.0.0 hosts for the whole network");
    // The range ends at 65534 so that the next port still fits: 65534 takes 65534 and 65535.
    app.add_option("--port", port, "This port and the next are taken, on UDP and TCP; 0 takes any free ones")
        ->check(CLI::Range(0, 65534));
    app.add_option("--game-key", options.GameKey, "The key that clients must present");
    app.add_option("--loss", options.LossPercent, "Drop this percentage of what arrives, for testing")
        ->check(CLI::Range(0, 100));
    app.add_flag("--verbose", verbose, "Show who comes and goes");
    CLI11_PARSE(app, argc, argv);
    options.Ports = server::ServerPorts::From(port);
    if (verbose) core::Log::SetConsoleLevel(core::LogLevel::Info);

    // Blocked before any thread starts, so that only the wait below receives them.
    sigset_t endings;
    sigemptyset(&endings);
    for (int ending : {SIGINT, SIGTERM, SIGHUP}) sigaddset(&endings, ending);
    pthread_sigmask(SIG_BLOCK, &endings, nullptr);

    const bool ran = core::Guarded("velmora-server", [&] {
        const server::LocalServer server(options);
        const server::ServerPorts ports = server.Ports();
        const core::Json::Object ready{
            {"LoadBalancer", ports.LoadBalancer}, {"Game", ports.Game}, {"Web", ports.Web}, {"Daytime", ports.Daytime}};
        // `std::endl` also flushes, so a process that reads this through a pipe gets the line
        // before the wait below.
        std::cout << core::Json(ready).Dump() << std::endl;
        int received = 0;
        sigwait(&endings, &received);
    });
    return ran ? EXIT_SUCCESS : EXIT_FAILURE;
}
