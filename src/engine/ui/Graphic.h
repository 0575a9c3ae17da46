#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Geometry.h"

namespace engine {

class WidgetPainter;

/// Something drawn in a widget's rectangle, over its ancestors and earlier siblings. Disabled, it is hidden.
class Graphic : public Component {
public:
    static void Describe(TypeInfo<Graphic>& type);

    /// The length that it needs on an axis; `width` is known when the height is asked for.
    virtual float Measure([[maybe_unused]] int axis, [[maybe_unused]] float width) const { return 0; }
    virtual void Paint(WidgetPainter& painter, Vec2 size) const = 0;
    /// Whether it paints every pixel of its rectangle opaquely, so that nothing behind it shows.
    virtual bool IsOpaque() const { return false; }

    core::Color Color;
    /// Keeps clicks and fingers from what is behind it. Controls do so anyway.
    bool BlocksPointer = false;
};

} // namespace engine
