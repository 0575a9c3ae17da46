#pragma once

#include "support/Client.h"

#include <glm/vec2.hpp>

#include <chrono>

namespace support {

/// The game itself, `velmora`, in a window on a screen of its own, played with a real mouse and keyboard (xdotool).
///
/// The game has no driver, so a puppet of the same window size that walks through the same screens, its twin, shows
/// where each widget lies. What the game does shows in its log and to the other players.
class GameWindow {
public:
    static constexpr int Width = 640, Height = 360;
    /// The argument of "--size" for the screen.
    static std::string Size();

    /// How the game is started; the defaults suit the tests.
    struct Setup {
        glm::ivec2 Size{Width, Height};
        /// The game's program; this build's when empty.
        std::string Program;
        /// More of its environment.
        std::vector<std::string> Environment;
        /// Software drawing takes every core it finds, which the puppets beside it need; 0 leaves it all of them.
        int DrawingThreads = 2;
    };

    /// `options` as for a client, with `Home` set and the screen's size given as "--size"; `twin` is a puppet
    /// launched with the same options.
    GameWindow(const ClientOptions& options, Client& twin, const Setup& setup);
    GameWindow(const ClientOptions& options, Client& twin) : GameWindow(options, twin, Setup{}) {}
    /// The test fails unless the game quits cleanly.
    ~GameWindow();

    /// Clicks the widget where the twin shows it, and lets the twin click it too unless `alone`.
    void Click(std::string_view path, bool alone = false);
    /// Where the twin shows the widget, in the window's pixels.
    glm::ivec2 Spot(std::string_view path);
    void ClickAt(glm::ivec2 point);
    void Type(std::string_view text);
    /// Taps a key by its X name, such as "Return".
    void Press(std::string_view key);

    /// The lines of its log that contain `text`.
    std::vector<std::string> Log(std::string_view text) const;
    /// Waits until its log holds that many lines with `text`; false when that took longer than `seconds`.
    bool WaitForLog(std::string_view text, std::size_t count = 1, float seconds = 60) const;

    /// The game's process, for a look at its memory.
    int ProcessID() const { return game ? game->ID() : 0; }

    /// Saves what the screen shows as PNG.
    void Screenshot(const std::string& path);

    /// Ends it as closing the window would, and expects a clean end.
    void Quit();

private:
    void Xdotool(std::vector<std::string> words);

    Client& twin;
    glm::ivec2 size;
    std::string logFile;
    Process screen;
    std::string display;
    std::optional<Process> game;
};

} // namespace support
