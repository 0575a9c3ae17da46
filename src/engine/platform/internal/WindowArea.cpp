/*
 * Asks X11 directly for a window's real size, and shrinks a wanted size to fit a given room.
 */
#include "engine/platform/internal/WindowArea.h"

#include <SDL_syswm.h>

#include <algorithm>

namespace engine {

std::optional<glm::ivec2> ActualWindowSize(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL needs the version filled in beforehand to know which layout of the struct the caller
    // has.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
    XWindowAttributes attributes;
    if (XGetWindowAttributes(info.info.x11.display, info.info.x11.window, &attributes) == 0) return std::nullopt;
    return glm::ivec2(attributes.width, attributes.height);
#else
    (void)window;
    return std::nullopt;
#endif
}

glm::ivec2 FitInto(glm::ivec2 wanted, glm::ivec2 room) {
    wanted = glm::max(wanted, glm::ivec2(1));
    if (wanted.x <= room.x && wanted.y <= room.y) return wanted;
    // For 2560x1440 in a room of 1280x1000 the factors are 0.5 and about 0.69; the smaller one
    // gives 1280x720.
    const double scale = std::min(double(room.x) / wanted.x, double(room.y) / wanted.y);
    // 4000x1 in 1000x1000 would have a height of 0.25, which is cut to 0 and then raised to 1.
    return glm::max(glm::ivec2(glm::dvec2(wanted) * scale), glm::ivec2(1));
}

} // namespace engine
