#pragma once

#include "engine/content/Codec.h"

// Widget space is like the screen: from the bottom left corner, y up.
namespace engine {

/// An upright rectangle.
struct Box2 {
    Vec2 Min;
    Vec2 Max;

    Vec2 Size() const { return Max - Min; }
    Vec2 Center() const { return (Min + Max) * 0.5f; }
    bool IsEmpty() const { return !(Max.x > Min.x && Max.y > Min.y); }
    bool Contains(Vec2 point) const {
        return point.x >= Min.x && point.y >= Min.y && point.x < Max.x && point.y < Max.y;
    }
    Box2 Intersection(const Box2& other) const { return {glm::max(Min, other.Min), glm::min(Max, other.Max)}; }
    Box2 Grown(float by) const { return {Min - by, Max + by}; }
    bool operator==(const Box2&) const = default;
};

/// Where a laid-out widget is: its size in canvas units, and its corner and axes in screen pixels.
struct WidgetArea {
    Vec2 Size;
    Vec2 Origin;
    Vec2 Right{1, 0};
    Vec2 Up{0, 1};

    Vec2 ToScreen(Vec2 local) const { return Origin + Right * local.x + Up * local.y; }
    /// Canvas units from the widget's bottom left corner.
    Vec2 ToLocal(Vec2 screen) const;
    Vec2 Center() const { return ToScreen(Size * 0.5f); }
    /// The smallest upright rectangle of the screen that holds the widget.
    Box2 Bounds() const;
    bool Contains(Vec2 screen) const { return Box2{{}, Size}.Contains(ToLocal(screen)); }
};

/// Distances from four edges. In content: one number, `[horizontal, vertical]` or `[left, top, right, bottom]`.
struct Edges {
    /// Left and bottom.
    Vec2 Low;
    /// Right and top.
    Vec2 High;

    Vec2 Total() const { return Low + High; }
};

/// A part of the parent, as fractions of it; on an axis where the two differ it stretches. In content: "fill",
/// "center", "top", "top-left", "top-edge" and their like, "middle-row", "middle-column", `[x, y]` or `[left, bottom,
/// right, top]`.
struct Anchors {
    Vec2 Min{0};
    Vec2 Max{1};

    static Anchors At(Vec2 point) { return {point, point}; }
    Vec2 Middle() const { return (Min + Max) * 0.5f; }
    bool Stretches(int axis) const { return Min[axis] != Max[axis]; }
};

VELMORA_DECLARE_CODEC(Edges);
VELMORA_DECLARE_CODEC(Anchors);

} // namespace engine
