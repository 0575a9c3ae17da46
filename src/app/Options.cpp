#include "app/Options.h"

#include "core/Text.h"
#include "core/Version.h"

#include <CLI/CLI.hpp>

namespace app {
namespace {

constexpr int LargestSide = 16384;

glm::ivec2 ParseSize(const std::string& text) {
    const std::vector<std::string> sides = core::Split(text, 'x');
    const glm::ivec2 size(core::ParseInt(sides.front()).value_or(0), core::ParseInt(sides.back()).value_or(0));
    if (sides.size() != 2 || std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > LargestSide)
        throw CLI::ValidationError("--size", "expected a size such as 1280x720");
    return size;
}

} // namespace

std::variant<Options, int> ParseOptions(int argc, char** argv) {
    Options options;
    CLI::App parser("Velmora: a multiplayer party and action game.");
    parser.set_version_flag("--version", "Velmora " + std::string(core::Version()));

    parser.add_option("--profile", options.Profile, "Keep saves and settings under this name")->type_name("NAME");
    parser
        .add_option_function<std::string>(
            "--size", [&](const std::string& text) { options.Size = ParseSize(text); }, "The window's size")
        ->type_name("WIDTHxHEIGHT");
    parser.add_flag("--fullscreen", options.FullScreen, "Fill the screen");
    parser.add_flag("--touch", options.Touch, "Show the on-screen controls");
    parser.add_flag("--mute", options.Mute, "Open no sound device");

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
        return parser.exit(error);
    }
    return options;
}

} // namespace app
