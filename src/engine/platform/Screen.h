#pragma once

#include "core/Math.h"

/// The surface that the game is shown on. Without a window it keeps the values it is given.
namespace engine::Screen {

/// In pixels.
glm::ivec2 Size();
inline int Width() {
    return Size().x;
}
inline int Height() {
    return Size().y;
}

void SetResolution(glm::ivec2 size, bool fullScreen);

bool IsFullScreen();
/// Between the whole screen and a window of the size that it had.
void SetFullScreen(bool on);

bool VSync();
void SetVSync(bool on);

/// Frames a second at most; 0 or less means no cap.
int FrameCap();
void SetFrameCap(int framesPerSecond);

} // namespace engine::Screen
