/*
 * Starts the game as a child process under awkward arguments, screens, folder rights and ports,
 * and checks what it prints, logs, shows and returns. FailedLaunch covers starts that must end
 * with status 1 and one line of output. BareScreen gives the game a virtual X server of its own,
 * so that window geometry and mouse clicks come from the window system and can be held against the
 * layout that the game reports. PortHolder keeps a port number busy while a client is told to use
 * it.
 */
#include "support/Client.h"
#include "support/TestServer.h"

#include <gmock/gmock.h>

#include <filesystem>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

using namespace support;
using testing::HasSubstr;

/// Runs the game, expects it to fail, and returns all that it printed.
std::string FailedLaunch(const TempFolder& home, std::vector<std::string> command) {
    // The words go in front of the caller's arguments, so env clears the display variables and
    // then runs the game with those arguments. XDG_RUNTIME_DIR points into the temporary folder
    // because a Wayland client with no WAYLAND_DISPLAY still tries the default socket there, and
    // could find the desktop of whoever runs the tests.
    command.insert(command.begin(), {"env", "-u", "DISPLAY", "-u", "WAYLAND_DISPLAY", "-u", "SDL_VIDEODRIVER",
                                     "XDG_RUNTIME_DIR=" + home.Path(), ProgramPath("velmora")});
    Process game(command, {"XDG_DATA_HOME=" + home.Path()}, true);
    std::string output;
    while (const std::optional<std::string> line = game.ReadLine(20)) output += *line + "\n";
    // EXPECT and not ASSERT, since ASSERT returns without a value and does not compile in a
    // function that returns a string. The whole output goes into the failure message.
    EXPECT_EQ(game.Finish(), 1) << output;
    EXPECT_EQ(std::count(output.begin(), output.end(), '\n'), 1) << output;
    return output;
}

// Each case must fail with the option's name at the very start of its first line. The upper limit
// in the message is 65534 for --port but 65535 for the other two ports. All cases share one home,
// so a single check after the loop covers them together.
TEST(Launch, EachMistakeOnTheCommandLineIsNamedBeforeAnythingStarts) {
    const TempFolder home;
    const std::string ports = "expected a port from 0 to 65535";
    const std::string tooLong(300, 'a');
    const struct {
        std::vector<std::string> Arguments;
        std::string Says;
    } cases[] = {
        {{"--port", "abc"}, "--port: expected a port from 0 to 65534"},
        {{"--port", "70000"}, "--port: expected a port from 0 to 65534"},
        {{"--port", "-1"}, "--port: expected a port from 0 to 65534"},
        {{"--web-port", "70000"}, "--web-port: " + ports},
        {{"--web-port", "abc"}, "--web-port: " + ports},
        {{"--daytime-port", "-5"}, "--daytime-port: " + ports},
        {{"--profile", tooLong}, "--profile: a profile's name may hold only"},
        {{"--profile", "../elsewhere"}, "--profile: a profile's name may hold only"},
        {{"--size", "wide"}, "--size: expected a size such as 1280x720"},
    };
    for (const auto& [arguments, says] : cases) {
        SCOPED_TRACE(arguments.back());
        std::vector<std::string> command{ProgramPath("velmora"), "--headless"};
        command.insert(command.end(), arguments.begin(), arguments.end());
        Process game(command, {"XDG_DATA_HOME=" + home.Path()}, true);
        const std::optional<std::string> first = game.ReadLine(20);
        // Stops here when the game printed nothing, as the next line dereferences the value.
        ASSERT_TRUE(first);
        EXPECT_THAT(*first, testing::StartsWith(says));
        EXPECT_NE(game.Finish(), 0);
    }
    // Has to come before the launch below, which is a valid one and creates this very folder.
    EXPECT_FALSE(std::filesystem::exists(home / "velmora")) << "a game started on a mistaken command line";

    // The longest name that a folder takes, and free ports, are no mistakes.
    const std::string longest(255, 'b');
    // 255 letters pass where the 300 above were refused, and 0 is the lowest port that the
    // messages allow.
    Process game({ProgramPath("puppet"), "--headless", "--profile", longest, "--port", "0", "--web-port", "0"},
                 {"XDG_DATA_HOME=" + home.Path()}, true);
    // An answer to a command shows that the game really came up, beyond merely accepting its
    // arguments.
    game.WriteLine(R"({"do": "scene"})");
    EXPECT_EQ(game.ReadLine(60), R"({"result":"Policy"})");
    EXPECT_EQ(game.Finish(), 0);
    EXPECT_TRUE(std::filesystem::exists(home / ("velmora/" + longest + "/velmora.log")));
}

/// Where the game's window lies on the screen, by the window system's account.
struct Placement {
    int X = 0, Y = 0, Width = 0, Height = 0;
};

// xdotool prints one KEY=value pair on a line, in which the matching prefix picks the field to
// fill: "WIDTH=320" is cut after six characters and stores 320. Lines with other keys are passed
// over, and a field whose line never comes stays 0. `display` is a whole environment entry such as
// "DISPLAY=:5", not just the number.
Placement PlacementOf(const std::string& display, const std::string& window) {
    Process query({"/usr/bin/xdotool", "getwindowgeometry", "--shell", window}, {display});
    Placement placement;
    const std::pair<std::string, int*> fields[] = {
        {"X=", &placement.X}, {"Y=", &placement.Y}, {"WIDTH=", &placement.Width}, {"HEIGHT=", &placement.Height}};
    while (const std::optional<std::string> line = query.ReadLine(20))
        for (const auto& [prefix, value] : fields)
            if (line->starts_with(prefix)) *value = std::stoi(line->substr(prefix.size()));
    EXPECT_EQ(query.Finish(), 0);
    return placement;
}

constexpr int ScreenWidth = 640, ScreenHeight = 360;

/// The game in a window on a screen of its own, with no window manager.
class BareScreen {
public:
    // With -displayfd 1 the X server picks a free display number itself and writes it to its
    // standard output once it accepts connections. Reading that line therefore both names the
    // display and waits for the server, so nothing can connect too early.
    explicit BareScreen(const std::vector<std::string>& arguments)
        : screen({"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0",
                  std::to_string(ScreenWidth) + "x" + std::to_string(ScreenHeight) + "x24", "-nolisten", "tcp"}),
          display("DISPLAY=:" + screen.ReadLine().value()) {
        ClientOptions options{.Arguments = arguments, .Display = display};
        options.Arguments.push_back("--mute");
        game.emplace(options);
        // The first scene must be up before the window is looked for; the search then blocks until
        // a window of that name exists. Its identifier is kept for all later queries and clicks.
        game->Do("wait", {{"scene", "Policy"}});
        Process search({"/usr/bin/xdotool", "search", "--sync", "--name", "Velmora"}, {display});
        window = search.ReadLine().value();
        search.Finish();
    }
    // The game goes first, while its display still exists. In the opposite order it would lose the
    // X server under its feet.
    ~BareScreen() {
        game.reset();
        screen.Terminate();
        screen.Finish();
    }

    // Asks the window system afresh at each call, so a change of size in between is seen.
    Placement Where() const { return PlacementOf(display, window); }

    /// Clicks the widget with the real mouse where the game lays it out, and again while a busy machine loses the
    /// click, until `done` holds.
    void Click(const std::string& path, const With& done) {
        // The game counts y from the bottom of the window and X from the top, so y is turned over:
        // in a window 360 high, a spot at y 60 is clicked at 300. A spot outside the window fails
        // at once, since clicking there could never reach the widget.
        const Placement placement = Where();
        const Json spot = game->Do("spot", {{"on", path}});
        const int x = static_cast<int>(spot.Items().at(0).AsDouble());
        const int y = placement.Height - static_cast<int>(spot.Items().at(1).AsDouble());
        ASSERT_TRUE(x >= 0 && x < placement.Width && y >= 0 && y < placement.Height) << path << ": " << x << ", " << y;
        for (int click = 0; click < 12; ++click) {
            // The coordinates are relative to the window, so its place on the screen need not be
            // added. Finish waits for xdotool to end before the result is looked for.
            Process({"/usr/bin/xdotool", "mousemove", "--window", window, "--sync", std::to_string(x),
                     std::to_string(y), "click", "1"},
                    {display})
                .Finish();
            // A fresh copy for each try, or the timeout would be appended to the same list again
            // and again. When the wait throws a runtime_error the next click follows, up to twelve
            // in all.
            With waiting = done;
            waiting.emplace_back("timeout", 5);
            try {
                game->Do("wait", waiting);
                return;
            } catch (const std::runtime_error&) {
            }
        }
        ADD_FAILURE() << "a real click on " << path << " did nothing";
    }

    Client& Game() { return *game; }

private:
    // The order of these members matters: they are built from top to bottom, and `display` is read
    // from the output of `screen`.
    Process screen;
    std::string display;
    // Optional because the client can start only when the display is known, and must be destroyed
    // ahead of the screen.
    std::optional<Client> game;
    std::string window;
};

// The first case asks for far more than the 640x360 screen and must be cut down to it; the second
// asks for less, but full screen has to win over --size.
TEST(Launch, TheWindowFitsOnTheScreenAndFillsItWhenAskedToWithNoWindowManager) {
    const struct {
        std::vector<std::string> Arguments;
        bool Fills;
    } cases[] = {{{"--size", "4000x4000"}, false}, {{"--fullscreen", "--size", "320x240"}, true}};
    for (const auto& [arguments, fills] : cases) {
        SCOPED_TRACE(arguments.front());
        BareScreen screen(arguments);
        const Placement placement = screen.Where();
        EXPECT_GE(placement.X, 0);
        EXPECT_GE(placement.Y, 0);
        EXPECT_LE(placement.X + placement.Width, ScreenWidth);
        EXPECT_LE(placement.Y + placement.Height, ScreenHeight);
        if (fills) {
            // Comparing areas is enough here: neither side can exceed the screen's by the checks
            // above, so a product of 230400 leaves only 640 by 360.
            EXPECT_EQ(placement.Width * placement.Height, ScreenWidth * ScreenHeight);
        }
        // The button is where the game lays it out, in the window that it really has, and a real click takes it.
        screen.Click("Accept", {{"scene", "LoginScreen"}});
    }
}

TEST(Launch, TheWholeScreenChosenInTheSettingsWithNoWindowManagerKeepsTheLayoutInTheWindow) {
    BareScreen screen({"--size", "320x240"});
    Client& game = screen.Game();
    game.Do("signin", {{"name", "Ann"}});
    game.Click("TopBar/Settings");
    game.Click("Tiles/Video");
    game.Click("ScreenMode/FullScreen");
    game.Click("Apply");
    game.WaitForObject("KeepQuestion");
    // Nothing carries the request out, so the window keeps its size, and the game must lay out for that.
    const Placement placement = screen.Where();
    EXPECT_EQ(placement.Width, 320);
    EXPECT_EQ(placement.Height, 240);
    // The click counts as taken when no Transform is left under KeepQuestion. That alone could
    // also be the question running out, which is why the preference is read afterwards.
    screen.Click("KeepQuestion/Ok", {{"what", "Transform"}, {"on", "KeepQuestion"}, {"count", true}, {"is", 0}});
    // The question also goes by itself after some seconds, and then takes the change back.
    EXPECT_EQ(game.Do("preference", {{"key", "Screenmanager Is Fullscreen modeB"}}), Json(1))
        << "the click missed the button";
}

// Takes the write permission from the profile's folder before the start, and expects the game to
// run on and end with 0, with a notice in place of the log.
TEST(Launch, ARunThatCannotWriteItsLogSaysSoOnTheTerminal) {
    const TempFolder home;
    const std::string folder = home / "velmora/default";
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::remove);
    // Root may write anything; the game is to meet the rights that a player has.
    std::vector<std::string> command{ProgramPath("puppet"), "--headless"};
    // A program that root executes gets no capability outside the bounding set. Without these two,
    // the folder's permission bits bind root as well; with them the log would be written and no
    // notice would appear.
    if (geteuid() == 0) command.insert(command.begin(), {"setpriv", "--bounding-set=-dac_override,-dac_read_search"});
    Process game(command, {"XDG_DATA_HOME=" + home.Path()}, true);
    game.WriteLine(R"({"do": "scene"})");
    std::string said;
    // Gathers what is printed ahead of the answer to the command. The answer itself ends the loop
    // and is left out, and so does the end of the output.
    for (std::optional<std::string> line; (line = game.ReadLine(60)) && !line->starts_with(R"({"result")");)
        said += *line + "\n";
    EXPECT_EQ(game.Finish(), 0);
    // Given back before `home` is destroyed, because nothing inside a folder can be deleted
    // without write permission on it. The check above is an EXPECT, so its failure does not skip
    // this.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_write, std::filesystem::perm_options::add);
    EXPECT_THAT(said, HasSubstr("this run keeps no log, as " + folder + "/velmora.log cannot be written"));
}

/// Holds a port on UDP and TCP, as a program that is no server of the game would.
class PortHolder {
public:
    // The system chooses a free TCP port, and UDP must then get the same number. If it gave 40001
    // and UDP 40001 is taken, `port` stays 0 and the next round closes both sockets and starts
    // over. Only when both are bound and TCP listens is `port` set, which ends the loop.
    PortHolder() {
        for (int tries = 0; tries < 20 && port == 0; ++tries) {
            Close();
            tcp = Bind(SOCK_STREAM, 0);
            sockaddr_in bound{};
            socklen_t length = sizeof bound;
            if (tcp < 0 || getsockname(tcp, reinterpret_cast<sockaddr*>(&bound), &length) != 0) continue;
            const int candidate = ntohs(bound.sin_port);
            udp = Bind(SOCK_DGRAM, candidate);
            if (udp >= 0 && listen(tcp, 4) == 0) port = candidate;
        }
        if (port == 0) throw std::runtime_error("no port to hold");
    }
    ~PortHolder() { Close(); }
    // A copy would close the same descriptors a second time.
    PortHolder(const PortHolder&) = delete;
    PortHolder& operator=(const PortHolder&) = delete;

    int port = 0;

private:
    // Returns a bound socket that the caller must close, or -1 with nothing left open. Port 0 lets
    // the system choose. Only the loopback address is taken.
    static int Bind(int kind, int port) {
        const int socket = ::socket(AF_INET, kind, 0);
        sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (socket >= 0 && bind(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0) return socket;
        if (socket >= 0) close(socket);
        return -1;
    }
    // Each descriptor is set to -1 as it is closed, so calling this again does nothing.
    void Close() {
        for (int* socket : {&tcp, &udp})
            if (*socket >= 0) close(std::exchange(*socket, -1));
    }

    int tcp = -1, udp = -1;
};

// Tells two kinds of busy port apart: one with a server of the game behind it, which is simply
// used, and one held by a stranger, which must be reported in the log and again in a notice on the
// screen.
TEST(Launch, APortHeldByAnotherProgramIsToldWithOneToChooseInstead) {
    const auto reachLogin = [](Client& game) {
        game.Click("Accept");
        game.Do("wait", {{"scene", "LoginScreen"}});
        game.Click("Guest");
    };
    {
        // A second game on one machine plays on the first one's server, and has nothing to say about it.
        TestServer first;
        Client second({.Arguments = {"--port", std::to_string(first.Port())}});
        reachLogin(second);
        second.WaitForObject("PrivacyNotice");
        EXPECT_THAT(second.Log("held by another program"), testing::IsEmpty());
        EXPECT_THAT(second.Log("Playing on the server at 127.0.0.1:" + std::to_string(first.Port())),
                    testing::SizeIs(1));
    }
    // Declared before the client, so the port stays held until the client is gone.
    const PortHolder holder;
    Client game({.Arguments = {"--port", std::to_string(holder.port)}});
    const Json::Array told = game.Log("held by another program");
    ASSERT_THAT(told, testing::SizeIs(1));
    EXPECT_THAT(told[0].AsString(), HasSubstr("port " + std::to_string(holder.port)));
    EXPECT_THAT(told[0].AsString(), testing::ContainsRegex("start the game with --port [0-9]+"));
    reachLogin(game);
    game.WaitForObject("NoNetwork");
    EXPECT_THAT(game.Read("Text.Text", {{"on", "NoNetwork/Message"}}).AsString(),
                testing::ContainsRegex("Another program holds port " + std::to_string(holder.port) +
                                       ".*start the game with --port [0-9]+"));
    // Asks for the texts that do not fit their boxes. The long message must not be among them;
    // overflowing texts elsewhere are ignored.
    for (const Json& text : game.Do("texts", {{"overflowing", true}}).Items())
        EXPECT_THAT(text["path"].AsString(), testing::Not(HasSubstr("NoNetwork/"))) << text.Dump();
}

TEST(Launch, WhatKeepsTheGameFromStartingIsToldInOneLine) {
    const auto home = std::make_shared<TempFolder>();
    EXPECT_THAT(FailedLaunch(*home, {}), HasSubstr("no display"));

    // The scale is a word where a number belongs. The one line must name the file, the object and
    // the key.
    home->Write("content/scenes/Broken.json", R"({"children": [{"name": "Lamp", "scale": "big"}]})");
    EXPECT_THAT(FailedLaunch(*home, {"--headless", "--scene", "Broken", "--content", *home / "content"}),
                testing::ContainsRegex("scenes/Broken.json.*Lamp: scale"));

    Client first({.Home = home});
    // Waits for an answer, so the first game is up and using the folder when the second one starts
    // in it.
    first.Do("scene");
    EXPECT_THAT(FailedLaunch(*home, {"--headless"}), HasSubstr("--profile"));
}

} // namespace
