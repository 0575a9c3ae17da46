#include "support/GameWindow.h"

#include <fmt/core.h>
#include <gmock/gmock.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numeric>
#include <thread>

namespace support {
namespace {

/// What a person takes between two clicks. It paces the clicks, and guards none: a click's effect is waited on
/// where it shows.
constexpr auto Glance = std::chrono::milliseconds(500);

/// How long a click is given to show before it is taken as lost and made again.
constexpr float Patience = 4;

/// How long a player waits for a screen, or a connection, before taking the game as stuck: on a busy machine, not on
/// a quiet one.
constexpr float PlayerWait = 60;
/// How long the guest's button and then the warning's are clicked in one try at signing in, and how many tries.
constexpr float SignInStep = 20;
constexpr int SignInTries = 3;

/// What the game logs once a guest is signed in, as it opens a page of rooms, once it is connected to the server, and
/// as it sets out for a room.
constexpr std::string_view SignedIn = "LocalGameProcess game loaded!";
constexpr std::string_view RoomsOpened = "Connected to network";
constexpr std::string_view ServerConnected = "Encrypted connection ready";
constexpr std::string_view Entering = "[GameServerClient] Start Connecting.";

/// The mean of the bytes.
int Brightness(const std::vector<std::uint8_t>& rgb) {
    return rgb.empty() ? 0 : static_cast<int>(std::accumulate(rgb.begin(), rgb.end(), 0L) / std::ssize(rgb));
}

ClientOptions WithHome(ClientOptions options, std::shared_ptr<TempFolder> home) {
    options.Home = std::move(home);
    return options;
}

ClientOptions Sized(ClientOptions options, glm::ivec2 size) {
    options.Arguments.insert(options.Arguments.end(), {"--size", fmt::format("{}x{}", size.x, size.y)});
    return options;
}

/// The folder of a guest of that name who has played before.
std::shared_ptr<TempFolder> ReturningGuest(const ClientOptions& options, const std::string& name) {
    auto home = std::make_shared<TempFolder>();
    Client first(WithHome(options, home));
    first.Do("signin", {{"name", name}});
    first.Call("SaveController.SaveAll");
    first.WaitFor("LocalGameProcess.SavedDataSaveInProgress", false);
    first.Quit();
    return home;
}

std::shared_ptr<TempFolder> CopyOf(const TempFolder& folder) {
    auto copy = std::make_shared<TempFolder>();
    std::filesystem::copy(folder.Path(), copy->Path(),
                          std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing);
    return copy;
}

#ifdef __SANITIZE_ADDRESS__
/// The game unloads the GL driver with its window, and the leak checker, which runs later, can neither follow what
/// the driver keeps for good nor name the driver in a suppression: it is kept loaded, as in the puppet. The checker's
/// runtime must come first.
std::string KeepLibraries() {
    std::string runtime;
    dl_iterate_phdr(
        [](dl_phdr_info* library, std::size_t, void* found) {
            if (std::string_view(library->dlpi_name).find("libasan.so") == std::string_view::npos) return 0;
            *static_cast<std::string*>(found) = library->dlpi_name;
            return 1;
        },
        &runtime);
    if (runtime.empty()) throw std::runtime_error("the leak checker's runtime is not loaded");
    return "LD_PRELOAD=" + runtime + ":" + ProgramPath("libkeep-libraries.so");
}
#endif

} // namespace

std::string GameWindow::Size() {
    return std::to_string(Width) + "x" + std::to_string(Height);
}

GameWindow::GameWindow(const ClientOptions& options, Client& twin, const Setup& setup)
    : twin(twin), size(setup.Size), logFile(*options.Home / "velmora/default/velmora.log"),
      captureFile(*options.Home / "screen.ppm"),
      screen({"/usr/bin/Xvfb", "-displayfd", "1", "-screen", "0",
              std::to_string(size.x) + "x" + std::to_string(size.y) + "x24", "-nolisten", "tcp"}) {
    const std::optional<std::string> number = screen.ReadLine();
    if (!number) throw std::runtime_error("Xvfb did not start");
    display = "DISPLAY=:" + *number;
    std::vector<std::string> command{setup.Program.empty() ? ProgramPath("velmora") : setup.Program, "--mute"};
    command.insert(command.end(), options.Arguments.begin(), options.Arguments.end());
    std::vector<std::string> environment{"XDG_DATA_HOME=" + options.Home->Path(), "LC_ALL=" + options.Language,
                                         display};
    if (setup.DrawingThreads > 0) environment.push_back("LP_NUM_THREADS=" + std::to_string(setup.DrawingThreads));
#ifdef __SANITIZE_ADDRESS__
    environment.push_back(KeepLibraries());
#endif
    environment.insert(environment.end(), setup.Environment.begin(), setup.Environment.end());
    game.emplace(command, environment, true);
    if (!WaitForLog("Scene loaded")) throw std::runtime_error("velmora showed no first scene on " + display + Said());
}

GameWindow::~GameWindow() {
    try {
        Quit();
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
    screen.Terminate();
    screen.Finish();
}

void GameWindow::Click(std::string_view path, bool alone) {
    const glm::ivec2 point = Spot(path);
    if (!alone) twin.Click(path);
    ClickAt(point);
}

bool GameWindow::ClickUntil(std::string_view path, const std::function<bool()>& shown, float seconds) {
    const glm::ivec2 point = Spot(path);
    twin.Click(path);
    return ClickUntil(point, shown, seconds);
}

bool GameWindow::ClickUntil(glm::ivec2 point, const std::function<bool()>& shown, float seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    do {
        ClickAt(point);
        if (WaitUntil(shown, Patience)) return true;
    } while (std::chrono::steady_clock::now() < deadline && game->IsRunning());
    return false;
}

void GameWindow::SignIn() {
    const glm::ivec2 guest = Spot("Guest");
    twin.Click("Guest");
    const glm::ivec2 agree = Spot("GuestWarning/Ok");
    twin.Click("GuestWarning/Ok");
    twin.WaitForObject("HomePage");
    // The login screen takes no clicks while it checks the connection, which shows in no log. The warning dims the
    // screen behind it, the guest's button too, which nothing moves over.
    const auto signedIn = [&] { return !Log(SignedIn).empty(); };
    for (int round = 0; round < SignInTries && !signedIn() && game->IsRunning(); ++round) {
        const int login = Brightness(Capture().Around(guest));
        ClickUntil(
            guest, [&] { return signedIn() || Brightness(Capture().Around(guest)) * 4 < login * 3; }, SignInStep);
        ClickUntil(agree, signedIn, SignInStep);
    }
    if (!signedIn()) throw std::runtime_error("no guest signed in; the screen is in " + Picture());
}

void GameWindow::OpenRooms(std::string_view page) {
    const std::size_t opened = Log(RoomsOpened).size();
    if (!ClickUntil(
            page, [&] { return Log(RoomsOpened).size() > opened; }, PlayerWait))
        throw std::runtime_error(fmt::format("{} opened no page of rooms; the screen is in {}", page, Picture()));
    if (!WaitForLog(ServerConnected, 1, PlayerWait))
        throw std::runtime_error("the game has no connection to the server; the screen is in " + Picture());
}

void GameWindow::Enter(std::string_view path) {
    const std::size_t before = Log(Entering).size();
    if (!ClickUntil(
            Spot(path), [&] { return Log(Entering).size() > before; }, PlayerWait))
        throw std::runtime_error(fmt::format("{} entered no room; the screen is in {}", path, Picture()));
}

glm::ivec2 GameWindow::Spot(std::string_view path) {
    const Json point = twin.Do("spot", {{"on", path}});
    // The twin counts from the bottom left, X from the top left.
    return {std::lround(point.Items().at(0).AsDouble()), std::lround(size.y - point.Items().at(1).AsDouble())};
}

void GameWindow::ClickAt(glm::ivec2 point) {
    Xdotool({"mousemove", "--sync", std::to_string(point.x), std::to_string(point.y), "click", "1"});
}

void GameWindow::Type(std::string_view text) {
    Xdotool({"type", "--delay", "50", std::string(text)});
    twin.Type(text);
}

void GameWindow::Press(std::string_view key) {
    Xdotool({"key", std::string(key)});
}

void GameWindow::Screenshot(const std::string& path) {
    if (Process({"/usr/bin/import", "-window", "root", path}, {display}).Finish() != 0)
        ADD_FAILURE() << "no screenshot in " << path;
}

std::string GameWindow::Picture() {
    static std::atomic<int> taken = 0;
    const std::string path = fmt::format("{}velmora-{}-{}.png", testing::TempDir(), getpid(), ++taken);
    Screenshot(path);
    return path;
}

GameWindow::Pixels GameWindow::Capture() {
    if (Process({"/usr/bin/import", "-window", "root", "-depth", "8", "ppm:" + captureFile}, {display}).Finish() != 0)
        throw std::runtime_error("the screen could not be captured");
    std::ifstream file(captureFile, std::ios::binary);
    std::string kind;
    int most = 0;
    Pixels pixels;
    file >> kind >> pixels.Width >> pixels.Height >> most;
    file.get();
    if (!file || kind != "P6" || most != 255 || pixels.Width <= 0 || pixels.Height <= 0)
        throw std::runtime_error("the screen's capture is no picture of bytes");
    pixels.Rgb.resize(std::size_t(pixels.Width) * std::size_t(pixels.Height) * 3);
    if (!file.read(reinterpret_cast<char*>(pixels.Rgb.data()), std::streamsize(pixels.Rgb.size())))
        throw std::runtime_error("the screen's capture is cut short");
    return pixels;
}

std::vector<std::uint8_t> GameWindow::Pixels::Around(glm::ivec2 point, int half) const {
    std::vector<std::uint8_t> bytes;
    for (int y = std::max(point.y - half, 0); y <= std::min(point.y + half, Height - 1); ++y)
        for (int x = std::max(point.x - half, 0); x <= std::min(point.x + half, Width - 1); ++x) {
            const auto at = Rgb.begin() + (std::ptrdiff_t(y) * Width + x) * 3;
            bytes.insert(bytes.end(), at, at + 3);
        }
    return bytes;
}

void GameWindow::Xdotool(std::vector<std::string> words) {
    words.insert(words.begin(), "/usr/bin/xdotool");
    if (Process(words, {display}).Finish() != 0) throw std::runtime_error("xdotool failed: " + words.at(1));
    std::this_thread::sleep_for(Glance);
}

std::vector<std::string> GameWindow::Log(std::string_view text) const {
    std::vector<std::string> lines;
    std::ifstream file(logFile);
    for (std::string line; std::getline(file, line);)
        if (line.find(text) != std::string::npos) lines.push_back(line);
    return lines;
}

bool GameWindow::WaitForLog(std::string_view text, std::size_t count, float seconds) const {
    return WaitUntil([&] { return Log(text).size() >= count; }, seconds);
}

bool GameWindow::WaitUntil(const std::function<bool()>& condition, float seconds) const {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline || !game->IsRunning()) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return true;
}

void GameWindow::Quit() {
    if (!game || !game->IsRunning()) return;
    game->Terminate();
    // What a sanitizer finds at the end is told on its standard error.
    if (game->Finish() != 0) ADD_FAILURE() << "velmora did not quit cleanly" << Said();
}

std::string GameWindow::Said() {
    std::string said;
    while (const std::optional<std::string> line = game->ReadLine(1)) said += "\n" + *line;
    return said;
}

GameAtMenu::GameAtMenu(ClientOptions given, const std::string& name, const GameWindow::Setup& setup)
    : options(Sized(std::move(given), setup.Size)), home(ReturningGuest(options, name)),
      Twin(WithHome(options, CopyOf(*home))), Game(WithHome(options, home), Twin, setup) {
    Game.SignIn();
}

void GameAtMenu::JoinFirstRoom() {
    Game.OpenRooms("HomePage/Browse");
    Game.Enter("Room0/Join");
    Twin.Quit();
}

} // namespace support
