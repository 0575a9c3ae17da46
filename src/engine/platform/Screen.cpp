/*
 * Reads and writes the settings in the one Display that is shared with the window. Nothing here
 * touches the window itself, which picks up the changes when it next polls events.
 */
#include "engine/platform/Screen.h"

#include "engine/platform/internal/Display.h"

namespace engine {

Display& Display::Get() {
    static Display display;
    return display;
}

glm::ivec2 Screen::Size() {
    return Display::Get().Size;
}

void Screen::SetResolution(glm::ivec2 size, bool fullScreen) {
    Display& display = Display::Get();
    display.Size = glm::max(size, glm::ivec2(1));
    display.FullScreen = fullScreen;
    // Set even when the size is the same as before. The window handles this flag ahead of
    // ModeChanged and then clears both.
    display.ResolutionChanged = true;
}

bool Screen::IsFullScreen() {
    return Display::Get().FullScreen;
}

void Screen::SetFullScreen(bool on) {
    Display& display = Display::Get();
    if (display.FullScreen == on) return;
    display.FullScreen = on;
    display.ModeChanged = true;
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
