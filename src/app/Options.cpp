/*
 * Turns the command line into an `Options` value with the CLI11 library. Each option is registered
 * with either a field to fill or a callback that checks the text and stores the result, and
 * parsing then runs them. A callback rejects text by throwing `CLI::ValidationError`, which the
 * single catch in `ParseOptions` turns into an exit code. An option that is not given leaves its
 * field at the default, or empty where the field is optional.
 */
#include "app/Options.h"

#include "core/Text.h"
#include "core/Version.h"
#include "engine/platform/Platform.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

namespace app {
namespace {

constexpr int LargestSide = 16384;
/// A server also takes the port after its first.
constexpr int LastServerPort = 65534;

// "1280x720" gives the sides 1280 and 720. A side that is no number becomes 0 and fails the range
// check like a real 0. For "1280" alone, front and back are the same piece, so only the count of
// pieces rejects it.
glm::ivec2 ParseSize(const std::string& text) {
    const std::vector<std::string> sides = core::Split(text, 'x');
    const glm::ivec2 size(core::ParseInt(sides.front()).value_or(0), core::ParseInt(sides.back()).value_or(0));
    if (sides.size() != 2 || std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > LargestSide)
        throw CLI::ValidationError("--size", "expected a size such as 1280x720");
    return size;
}

void ParseServer(const std::string& text, Options& options) {
    const std::vector<std::string> pieces = core::Split(text, ':');
    // Port 0 stands for "no usable port" and passes the next test only when the text had no colon.
    // So "host" is accepted, while "host:0", "host:abc" and "a:1:2" are refused.
    const int port = pieces.size() == 2 ? core::ParseInt(pieces.back()).value_or(0) : 0;
    if (pieces.front().empty() || (pieces.size() > 1 && (port < 1 || port > LastServerPort)))
        throw CLI::ValidationError("--server", "expected a host, or a host and port such as 192.168.1.20:7777");
    options.ServerAddress = pieces.front();
    // Left unset without a port in the text, so the configured port still applies.
    if (port != 0) options.ServerPort = port;
}

/// An option that takes a port, with one message for any mistake in it: a word, a sign, a number out of range.
CLI::Option* AddPort(CLI::App& parser, const std::string& name, std::optional<std::uint16_t>& port, int most,
                     const std::string& description) {
    // The callback runs later, inside `parse`, when this function has returned. It therefore
    // copies `name` and `most`, and `port` must refer to something that lives until then.
    return parser
        .add_option_function<std::string>(
            name,
            [&port, name, most](const std::string& text) {
                const std::optional<int> number = core::ParseInt(text);
                if (!number || *number < 0 || *number > most)
                    throw CLI::ValidationError(name, fmt::format("expected a port from 0 to {}, such as 7777", most));
                // The range check comes first, so the cast loses nothing as long as callers pass a
                // `most` of 65535 or less.
                port = static_cast<std::uint16_t>(*number);
            },
            description)
        ->type_name("PORT");
}

void AddServerOptions(CLI::App& parser, Options& options) {
    const std::string group = "Server";
    parser
        .add_option_function<std::string>(
            "--server", [&](const std::string& text) { ParseServer(text, options); },
            "Play on this server instead of the one on this machine")
        ->type_name("HOST[:PORT]")
        ->group(group);
    // `--server` may write `ServerPort` too, so the two options exclude each other instead of
    // overwriting one another.
    AddPort(parser, "--port", options.ServerPort, LastServerPort,
            "The first port of the server on this machine; 0 takes free ones")
        ->excludes("--server")
        ->group(group);
    AddPort(parser, "--web-port", options.WebPort, UINT16_MAX, "The server's HTTP port, if not its first")
        ->group(group);
    AddPort(parser, "--daytime-port", options.DaytimePort, UINT16_MAX, "Its daytime port, if not the one after")
        ->group(group);
    parser.add_option("--game-key", options.GameKey, "The key that the server asks for")->group(group);
}

} // namespace

std::variant<Options, int> ParseOptions(int argc, char** argv) {
    Options options;
    CLI::App parser("Velmora: a multiplayer party and action game.");
    parser.set_version_flag("--version", "Velmora " + std::string(core::Version()));

    parser
        .add_option_function<std::string>(
            "--profile",
            [&](const std::string& name) {
                if (!engine::Platform::IsProfileName(name))
                    throw CLI::ValidationError("--profile", std::string(engine::Platform::ProfileNameRule));
                options.Profile = name;
            },
            "Keep saves and settings under this name")
        ->type_name("NAME");
    parser
        .add_option_function<std::string>(
            "--size", [&](const std::string& text) { options.Size = ParseSize(text); }, "The window's size")
        ->type_name("WIDTHxHEIGHT");
    parser.add_flag("--fullscreen", options.FullScreen, "Fill the screen");
    parser.add_flag("--touch", options.Touch, "Show the on-screen controls");
    parser.add_flag("--mute", options.Mute, "Open no sound device");

    AddServerOptions(parser, options);

    const std::string development = "Development";
    parser.add_flag("--verbose", options.Verbose, "Print the whole log")->group(development);
    parser.add_option("--scene", options.Scene, "Begin in this scene")->group(development);
    parser.add_option("--content", options.ExtraContent, "Lay this folder over the game's content")
        ->check(CLI::ExistingDirectory)
        ->group(development);
    parser.add_flag("--headless", options.Headless, "Run with no window or sound")->group(development);
    parser.add_flag("--offscreen", options.Offscreen, "Draw without a display or sound")->group(development);

    try {
        parser.parse(argc, argv);
    } catch (const CLI::ParseError& error) {
        // Help and the version arrive here as exceptions too. `exit` prints what is due and
        // returns 0 for those two, and another code for a mistake.
        return parser.exit(error);
    }
    return options;
}

} // namespace app
