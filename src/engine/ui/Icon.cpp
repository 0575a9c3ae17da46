/*
 * Draws one glyph of the icon font in the middle of a widget, looking its code up by name at each
 * paint.
 */
#include "engine/ui/Icon.h"

#include "engine/scene/TypeInfo.h"
#include "engine/ui/internal/WidgetPainter.h"
#include "engine/ui/internal/WidgetSystem.h"

namespace engine {

REGISTER_COMPONENT(Icon, Graphic);

void Icon::Describe(TypeInfo<Icon>& type) {
    type.Field("Name", &Icon::Name).Field("Size", &Icon::Size);
}

void Icon::OnLoaded() {
    if (!Name.empty() && Fonts::IconCode(Name) == 0) throw ContentError("there is no icon \"" + Name + "\"");
}

float Icon::Measure(int, float) const {
    return Name.empty() ? 0 : Size;
}

void Icon::Paint(WidgetPainter& painter, Vec2 size) const {
    // The font's square reaches an eighth of an em below the baseline.
    const Vec2 centerFromPen(0.5f, 0.375f);
    if (const char32_t code = Fonts::IconCode(Name))
        painter.PaintGlyph(WidgetSystem::Current().Typefaces.Icons(), code,
                           painter.Snapped(size * 0.5f - centerFromPen * Size), Size, Color);
}

} // namespace engine
