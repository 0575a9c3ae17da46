#include "app/Application.h"

#include "core/Log.h"
#include "core/Version.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/scene/Scenes.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <thread>

namespace app {
namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;

/// With nothing to show, more frames than this only burn the processor.
constexpr int UnseenFrameRate = 60;
constexpr std::chrono::seconds HousekeepingPeriod(2);

std::string CreatedFolder(std::string folder) {
    // A profile that cannot be written still plays; each failed save is reported.
    Guarded("making the profile's folder", [&] { Files::CreateFolders(folder); });
    return folder;
}

RuntimeOptions EngineOptions(const Options& options) {
    RuntimeOptions result{.ContentFolders = {Platform::FindNearProgram("content")},
                          .HeadlessSize = options.Size,
                          .Sound = !options.Mute && !options.Headless && !options.Offscreen};
    for (const std::string& folder : options.ExtraContent) result.ContentFolders.push_back(folder);
    if (!options.Headless) result.Window = {"Velmora", options.Size, options.FullScreen, options.Offscreen};
    return result;
}

} // namespace

Application::Profile::Profile(const Options& options)
    : Folder(CreatedFolder(Platform::DataFolderFor(options.Profile))), Lock(Folder + "/lock") {
    if (Lock.IsTaken())
        throw std::runtime_error(fmt::format(
            "the profile \"{}\" is in use; start a second game with --profile NAME, for example --profile two",
            options.Profile));
    Log::SetConsoleLevel(options.Verbose ? LogLevel::Debug : LogLevel::Fault);
    // What the player would look at when something goes wrong; the terminal is the one place left to say so.
    if (!Log::OpenFile(Folder + "/velmora.log"))
        fmt::print(stderr, "velmora: this run keeps no log, as {} cannot be written; --verbose prints it here\n",
                   Folder + "/velmora.log");
    Log::Info("Velmora {}", Version());
    Platform::SetDataFolder(Folder);
    Preferences::Open(Folder + "/preferences.json");
}

Application::Profile::~Profile() {
    Preferences::Save();
}

Application::Application(const Options& options)
    : profile(options), runtime(EngineOptions(options)), server(options),
      controls(runtime.GetWorld(), options.Touch || Platform::HasTouchScreen()) {
    // Loaded here rather than by the first frame, so that a mistake ends the program instead of showing nothing.
    if (!Scenes::BuildTemplate(options.Scene)) throw std::runtime_error("there is no scene " + options.Scene);
    Scenes::Load(options.Scene);
}

Application::~Application() {
    GetWorld().Quit();
}

double Application::ShortestFrame() {
    const bool seen = runtime.GetWindow() && GetWorld().Drawing;
    const int cap = seen ? Screen::FrameCap() : UnseenFrameRate;
    return cap > 0 ? 1.0 / cap / speed : 0;
}

void Application::Run(const std::function<void()>& beforeFrame) {
    Clock::time_point previous = Clock::now();
    Clock::time_point due = previous;
    Clock::time_point saved = previous;
    while (!Platform::IsQuitRequested()) {
        if (beforeFrame) beforeFrame();
        controls.HasFocus = !runtime.GetWindow() || runtime.GetWindow()->HasFocus();
        const Clock::time_point now = Clock::now();
        runtime.Frame(std::chrono::duration<float>(now - std::exchange(previous, now)).count() * speed);
        if (now - saved > HousekeepingPeriod) {
            Preferences::Save();
            server.HostIfFree();
            saved = now;
        }
        // Counted from the last deadline, so that oversleeping does not lower the rate.
        const auto length = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(ShortestFrame()));
        due = std::max(due + length, now);
        std::this_thread::sleep_until(due);
    }
}

int Main(int argc, char** argv, const std::function<void(Application&)>& run) {
    const std::variant<Options, int> parsed = ParseOptions(argc, argv);
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;

    // SIGTERM is also how the desktop session ends a program, and SIGHUP how a closed terminal does.
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, [](int) { Platform::RequestQuit(); });
    std::signal(SIGPIPE, SIG_IGN);
    try {
        Application application(std::get<Options>(parsed));
        run(application);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        fmt::print(stderr, "velmora: {}\n", error.what());
        return EXIT_FAILURE;
    }
}

} // namespace app
