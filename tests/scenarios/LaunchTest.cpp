#include "support/Client.h"

#include <gmock/gmock.h>

namespace {

using namespace support;
using testing::HasSubstr;

/// Runs the game, expects it to fail, and returns all that it printed.
std::string FailedLaunch(const TempFolder& home, std::vector<std::string> command) {
    command.insert(command.begin(), {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER",
                                     "XDG_RUNTIME_DIR=" + home.Path(), ProgramPath("velmora")});
    Process game(command, {"XDG_DATA_HOME=" + home.Path()}, true);
    std::string output;
    while (const std::optional<std::string> line = game.ReadLine(20)) output += *line + "\n";
    EXPECT_EQ(game.Finish(), 1) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    return output;
}

TEST(Launch, WhatKeepsTheGameFromStartingIsToldInOneLine) {
    const auto home = std::make_shared<TempFolder>();
    EXPECT_THAT(FailedLaunch(*home, {}), HasSubstr("no display"));

    home->Write("content/scenes/Broken.json", R"({"children": [{"name": "Lamp", "scale": "big"}]})");
    EXPECT_THAT(FailedLaunch(*home, {"--headless", "--scene", "Broken", "--content", *home / "content"}),
                testing::ContainsRegex("scenes/Broken.json.*Lamp: scale"));

    Client first({.Home = home});
    first.Do("scene");
    EXPECT_THAT(FailedLaunch(*home, {"--headless"}), HasSubstr("--profile"));
}

} // namespace
