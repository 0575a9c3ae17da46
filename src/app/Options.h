#pragma once

#include "core/Math.h"

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace app {

/// What the command line chooses.
struct Options {
    std::string Profile = "default";
    glm::ivec2 Size{1280, 720};
    bool FullScreen = false;
    /// Shows the on-screen controls even without a touch screen.
    bool Touch = false;
    bool Mute = false;
    bool Verbose = false;

    /// Where set, these replace what the network's configuration says.
    std::optional<std::string> ServerAddress;
    std::optional<std::uint16_t> ServerPort;
    std::optional<std::uint16_t> WebPort;
    std::optional<std::uint16_t> DaytimePort;
    std::optional<std::string> GameKey;

    /// The first scene.
    std::string Scene = "Policy";
    /// Folders laid over content/.
    std::vector<std::string> ExtraContent;
    bool Headless = false;
    bool Offscreen = false;
};

/// The options, or the exit code when the command line has been answered already: help, version or a mistake.
std::variant<Options, int> ParseOptions(int argc, char** argv);

} // namespace app
