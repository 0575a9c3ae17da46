/*
 * Registers the two layout components and their named fields, and works out the default pivot. A
 * rectangle keeps no copy of its place but asks the widget tree for it through `Widgets`.
 */
#include "engine/ui/Rect.h"

#include "engine/scene/TypeInfo.h"
#include "engine/ui/Widgets.h"

namespace engine {

REGISTER_COMPONENT(Rect, Component);
REGISTER_COMPONENT(WidgetGroup, Component);

Vec2 RectRules::PivotOrDefault() const {
    // Each axis is decided alone. An anchor fixed at x = 1 gives pivot x = 1, so the widget's
    // right edge lies on it; a stretched axis takes its middle, 0.5.
    return Pivot.value_or(Vec2(Anchor.Stretches(0) ? 0.5f : Anchor.Min.x, Anchor.Stretches(1) ? 0.5f : Anchor.Min.y));
}

void Rect::Describe(TypeInfo<Rect>& type) {
    type.Field("Anchor", &Rect::Anchor)
        .Field("Size", &Rect::Size)
        .Field("MinSize", &Rect::MinSize)
        .Field("MaxSize", &Rect::MaxSize)
        .Field("Offset", &Rect::Offset)
        .Field("Margin", &Rect::Margin)
        .Field("Pivot", &Rect::Pivot)
        .Field("Flex", &Rect::Flex)
        .Field("Floating", &Rect::Floating)
        .Field("Clip", &Rect::Clip)
        .State("ActualSize", [](Rect& rect) { return rect.Area().Size; })
        .State("ScreenCenter", [](Rect& rect) { return rect.Area().Center(); });
}

WidgetArea Rect::Area() const {
    return Widgets::AreaOf(Object());
}

void WidgetGroup::Describe(TypeInfo<WidgetGroup>& type) {
    type.Field("Alpha", &WidgetGroup::Alpha)
        .Field("Interactable", &WidgetGroup::Interactable)
        .Field("BlocksPointer", &WidgetGroup::BlocksPointer);
}

} // namespace engine
