#pragma once

#include "app/DesktopControls.h"
#include "app/Options.h"
#include "app/ServerChoice.h"
#include "core/Files.h"
#include "engine/Runtime.h"

#include <functional>

namespace app {

/// One run of the game: its profile, the engine and the main loop.
class Application {
public:
    /// Throws, with a line meant for the player, when the game cannot start.
    explicit Application(const Options& options);
    ~Application();

    /// Runs frames until the game is asked to quit. `beforeFrame` runs ahead of each.
    void Run(const std::function<void()>& beforeFrame = {});

    /// Runs the clock this many times faster than real time, with as many more frames.
    void SetSpeed(float factor) { speed = factor; }

    engine::World& GetWorld() { return runtime.GetWorld(); }

private:
    /// The profile's folder, held against other processes, with its log and preferences.
    struct Profile {
        explicit Profile(const Options& options);
        ~Profile();

        std::string Folder;
        core::FileLock Lock;
    };

    double ShortestFrame();

    Profile profile;
    engine::Runtime runtime;
    ServerChoice server;
    DesktopControls controls;
    float speed = 1;
};

/// Parses the command line, makes the application and hands it to `run`. Returns the exit code; an error that
/// keeps the game from starting is printed as one line.
int Main(int argc, char** argv, const std::function<void(Application&)>& run);

} // namespace app
