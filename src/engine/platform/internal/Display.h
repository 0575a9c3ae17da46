#pragma once

#include "core/Math.h"

namespace engine {

/// What `Screen` has been told; the window makes it so.
struct Display {
    static Display& Get();

    glm::ivec2 Size{1280, 720};
    bool FullScreen = false;
    bool ResolutionChanged = false;
    /// Only the mode changed: a window keeps its own size.
    bool ModeChanged = false;
    bool VSync = false;
    int FrameCap = 0;
};

} // namespace engine
