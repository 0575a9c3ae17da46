#pragma once

#include "core/Math.h"

#include <optional>

struct SDL_Window;

namespace engine {

/// The size that the window really has on the screen, in the window's units, where the window system can tell it.
/// The window library counts a request for the whole screen as done, but with no window manager to carry it out the
/// window keeps the size it had.
std::optional<glm::ivec2> ActualWindowSize(SDL_Window* window);

/// The largest size of the same shape as `wanted` that fits in `room`; `wanted` itself when it fits.
glm::ivec2 FitInto(glm::ivec2 wanted, glm::ivec2 room);

} // namespace engine
