#pragma once

#include "support/Client.h"

#include <glm/vec2.hpp>

#include <chrono>
#include <cstdint>
#include <functional>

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

    /// What the screen shows: rows of red, green and blue bytes from the top left.
    struct Pixels {
        int Width = 0, Height = 0;
        std::vector<std::uint8_t> Rgb;
        /// The bytes of the square of that half size around the point, cut at the screen's edges.
        std::vector<std::uint8_t> Around(glm::ivec2 point, int half = 8) const;
    };

    /// Clicks the widget where the twin shows it, and lets the twin click it too unless `alone`. Nothing confirms that
    /// the game took the click; where its effect shows, `ClickUntil` makes sure of it.
    void Click(std::string_view path, bool alone = false);
    /// Lets the twin click the widget, and clicks it in the game until `shown` holds; false when it did not hold
    /// within `seconds`.
    bool ClickUntil(std::string_view path, const std::function<bool()>& shown, float seconds = 60);
    /// Clicks there until `shown` holds, giving each click some seconds to show.
    bool ClickUntil(glm::ivec2 point, const std::function<bool()>& shown, float seconds = 60);
    /// Where the twin shows the widget, in the window's pixels.
    glm::ivec2 Spot(std::string_view path);

    /// From the login screen to the main menu, as a guest who has played before; the twin goes along. Each click is
    /// made again until the game shows its effect, and it throws, with a picture of the screen, when the game did not
    /// get there in the time a player would wait.
    void SignIn();
    /// Opens a page of rooms, "HomePage/Browse" or "HomePage/Create", and waits until the game is connected to the
    /// server, as the page needs; the twin opens it too.
    void OpenRooms(std::string_view page);
    /// Clicks the widget, alone, until the game sets out for a room.
    void Enter(std::string_view path);
    void ClickAt(glm::ivec2 point);
    void Type(std::string_view text);
    /// Taps a key by its X name, such as "Return".
    void Press(std::string_view key);

    /// The lines of its log that contain `text`.
    std::vector<std::string> Log(std::string_view text) const;
    /// Waits until its log holds that many lines with `text`; false when that took longer than `seconds`.
    bool WaitForLog(std::string_view text, std::size_t count = 1, float seconds = 60) const;
    /// Waits until `condition` holds; false when that took longer than `seconds` or the game ended.
    bool WaitUntil(const std::function<bool()>& condition, float seconds) const;

    /// The game's process, for a look at its memory.
    int ProcessID() const { return game ? game->ID() : 0; }

    /// Saves what the screen shows as PNG.
    void Screenshot(const std::string& path);
    /// Keeps what the screen shows, for a failure, and gives the file.
    std::string Picture();
    Pixels Capture();

    /// Ends it as closing the window would, and expects a clean end.
    void Quit();

private:
    void Xdotool(std::vector<std::string> words);
    /// What it wrote to its standard output and error that no one has read.
    std::string Said();

    Client& twin;
    glm::ivec2 size;
    std::string logFile;
    std::string captureFile;
    Process screen;
    std::string display;
    std::optional<Process> game;
};

/// The game in its window at the main menu, with its twin, as a guest of that name who has played before: a scripted
/// client signs her in and saves first, so that both go straight past the name page and the daily gift, and the game
/// then signs in through its own screens.
class GameAtMenu {
    ClientOptions options;
    std::shared_ptr<TempFolder> home;

public:
    /// `options` are a scripted client's, the content folder included; the screen's size is added to them.
    GameAtMenu(ClientOptions options, const std::string& name, const GameWindow::Setup& setup);
    GameAtMenu(ClientOptions options, const std::string& name) : GameAtMenu(std::move(options), name, {}) {}

    /// Into the first room listed, through the page of rooms; then the twin, which would follow, quits.
    void JoinFirstRoom();

    Client Twin;
    GameWindow Game;
};

} // namespace support
