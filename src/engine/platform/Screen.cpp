#include "engine/platform/Screen.h"

#include "engine/platform/internal/Display.h"

#include <SDL.h>

#include <algorithm>

namespace engine {

Display& Display::Get() {
    static Display display;
    return display;
}

glm::ivec2 Screen::Size() {
    return Display::Get().Size;
}

bool Screen::IsFullScreen() {
    return Display::Get().FullScreen;
}

void Screen::SetResolution(glm::ivec2 size, bool fullScreen) {
    Display& display = Display::Get();
    display.Size = glm::max(size, glm::ivec2(1));
    display.FullScreen = fullScreen;
    display.ResolutionChanged = true;
}

std::vector<glm::ivec2> Screen::Resolutions() {
    std::vector<glm::ivec2> sizes{Size()};
    SDL_DisplayMode mode;
    for (int i = 0; SDL_WasInit(SDL_INIT_VIDEO) && SDL_GetDisplayMode(0, i, &mode) == 0; ++i)
        sizes.emplace_back(mode.w, mode.h);
    std::sort(sizes.begin(), sizes.end(),
              [](glm::ivec2 a, glm::ivec2 b) { return std::pair(a.x, a.y) < std::pair(b.x, b.y); });
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());
    return sizes;
}

bool Screen::VSync() {
    return Display::Get().VSync;
}

void Screen::SetVSync(bool on) {
    Display::Get().VSync = on;
}

int Screen::FrameCap() {
    return Display::Get().FrameCap;
}

void Screen::SetFrameCap(int framesPerSecond) {
    Display::Get().FrameCap = framesPerSecond;
}

} // namespace engine
