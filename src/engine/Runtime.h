#pragma once

#include "engine/platform/Window.h"
#include "engine/scene/World.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct RuntimeOptions {
    std::vector<std::string> ContentFolders;
    /// Without one the game runs headless: everything but drawing still happens.
    std::optional<WindowOptions> Window;
    /// The screen's size when there is no window.
    glm::ivec2 HeadlessSize{1280, 720};
    bool Sound = false;
};

/// The whole engine: the world and every module, made in the right order and taken down in reverse.
class Runtime {
public:
    /// Throws `WindowError` or `ContentError`.
    explicit Runtime(const RuntimeOptions& options);
    ~Runtime();

    /// Reads the input, runs one frame that took that many real seconds, and shows it.
    void Frame(float seconds);

    World& GetWorld() { return world; }
    /// Null when headless.
    Window* GetWindow() { return window.get(); }

private:
    struct Modules;

    std::unique_ptr<Window> window;
    World world;
    std::unique_ptr<Modules> modules;
};

} // namespace engine
