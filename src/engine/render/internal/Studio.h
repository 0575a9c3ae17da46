#pragma once

#include "engine/render/Picture.h"

namespace engine {

/// Draws a picture's model, prefab or scene, without running any hook. Clear without a window.
Bitmap Photograph(const Picture& picture);

} // namespace engine
