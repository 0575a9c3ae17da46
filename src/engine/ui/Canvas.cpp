/*
 * Lists a canvas in the widget system's tree for as long as it is enabled, and works out the scale
 * of canvases on the screen.
 */
#include "engine/ui/Canvas.h"

#include "engine/platform/Screen.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/internal/WidgetSystem.h"

namespace engine {

REGISTER_COMPONENT(Canvas, Component);

void Canvas::Describe(TypeInfo<Canvas>& type) {
    type.Field("Space", &Canvas::Space)
        .Field("Order", &Canvas::Order)
        .Field("Size", &Canvas::Size)
        .Field("WorldScale", &Canvas::WorldScale)
        .Field("FaceCamera", &Canvas::FaceCamera);
}

float Canvas::ScreenScale() {
    const Vec2 designSize(1920, 1080);
    // The smaller ratio wins: 1280 by 1024 pixels give 0.667, so the canvas measures 1920 by 1536
    // units.
    const Vec2 ratio = Vec2(glm::max(Screen::Size(), 1)) / designSize;
    return std::min(ratio.x, ratio.y);
}

void Canvas::OnEnable() {
    WidgetSystem::Current().Tree.Add(*this);
}

void Canvas::OnDisable() {
    WidgetSystem::Current().Tree.Remove(*this);
}

} // namespace engine
