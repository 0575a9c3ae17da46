#pragma once

#include "core/Math.h"

#include <memory>
#include <stdexcept>
#include <string>

namespace engine {

/// There is no display, or it offers no OpenGL ES 3.0.
class WindowError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct WindowOptions {
    std::string Title;
    glm::ivec2 Size{1280, 720};
    bool FullScreen = false;
    /// Draws without a display.
    bool Offscreen = false;
};

/// The one window, with an OpenGL ES 3.0 context that is current for as long as it exists. Its frame buffer has a
/// depth buffer and no multisampling. It follows `Screen` and feeds `Input`.
class Window {
public:
    /// Throws `WindowError`.
    explicit Window(const WindowOptions& options);
    ~Window();

    /// Posts the system's events to `Input`, and asks the program to quit when the window is closed.
    void PollEvents();

    /// Shows what was drawn.
    void Present();

    bool HasFocus() const;

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace engine
