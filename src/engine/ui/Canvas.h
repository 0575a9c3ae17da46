#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// Where a canvas is drawn, from back to front.
enum class CanvasSpace {
    Backdrop, ///< On the screen, behind the cameras that do not clear it.
    World,    ///< In the scene, centred on its object and seen along its z axis. It takes no input.
    Overlay,  ///< On the screen, over everything.
};

/// The root of a tree of widgets. On the screen it always covers all of it, even below another canvas, and measures at
/// least 1920 by 1080 units: wider screens add width, and narrower ones height.
class Canvas final : public Component {
public:
    static void Describe(TypeInfo<Canvas>& type);

    /// Screen pixels for each unit of a canvas on the screen.
    static float ScreenScale();

    CanvasSpace Space = CanvasSpace::Overlay;
    /// Higher is in front. Among equals, the one enabled last is.
    int Order = 0;

    // For the world only.
    Vec2 Size{400, 100};
    float WorldScale = 0.005f;
    bool FaceCamera = false;

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
