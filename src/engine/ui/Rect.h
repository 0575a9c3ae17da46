#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/Geometry.h"

namespace engine {

/// How a widget sits in its parent, in canvas units. Set any member at any time; the next layout follows it.
struct RectRules {
    /// Not used in a row, column or grid, unless `Floating`.
    Anchors Anchor;
    /// 0 on an axis means: stretch where the anchor or layout does, and otherwise fit the content.
    Vec2 Size;
    /// Bounds for an axis whose `Size` is 0; a maximum of 0 is none.
    Vec2 MinSize;
    Vec2 MaxSize;
    /// Moves it right and up from its place.
    Vec2 Offset;
    /// Room kept free around it.
    Edges Margin;
    /// The own point that lies on the anchor, as fractions. By default the anchor's, so a corner widget stays inside.
    std::optional<Vec2> Pivot;
    /// Its share of a row's or column's spare room.
    float Flex = 0;
    /// Placed by its anchor even in a layout, and not counted as its parent's content.
    bool Floating = false;
    /// Descendants are neither drawn nor hit outside it.
    bool Clip = false;

    Vec2 PivotOrDefault() const;
};

/// A widget's anchored rectangle. An object without one fills its parent. The object's scale and z rotation apply about
/// the rectangle's centre, or about `Pivot` when that is given; the object's position is not used.
class Rect final : public Component, public RectRules {
public:
    static void Describe(TypeInfo<Rect>& type);

    /// Where the last layout put it; of no size while it is inactive.
    WidgetArea Area() const;
};

/// Fades or locks an object with all its descendants.
class WidgetGroup final : public Component {
public:
    static void Describe(TypeInfo<WidgetGroup>& type);

    float Alpha = 1;
    /// When false, the controls inside do not answer.
    bool Interactable = true;
    /// When false, the pointer goes through everything inside.
    bool BlocksPointer = true;
};

} // namespace engine
