#pragma once

#include "engine/ui/Rect.h"

#include <span>

namespace engine {

/// A widget as layout sees it. Widths are settled before heights, so that wrapped text can ask for more lines.
struct LayoutBox {
    /// The size that it asks for, without margins.
    Vec2 Wanted;
    /// The outcome, within the parent.
    Vec2 Position;
    Vec2 Size;
    const RectRules* Rules = nullptr;

    float WantedWithMargin(int axis) const { return Wanted[axis] + Rules->Margin.Total()[axis]; }
    /// Keeps a length within the minimum and maximum.
    float Limited(int axis, float length) const;
    /// Takes its place in a stretch of the parent; `align` is 0 for its low end and 1 for its high end.
    void Place(int axis, float start, float room, float align, bool stretch);
};

/// Arranges the active children of its object.
class Layout : public Component {
public:
    using Boxes = std::span<LayoutBox* const>;

    static void Describe(TypeInfo<Layout>& type);

    /// The length that the children need, without padding. `width` is the room inside, known when measuring heights.
    virtual float Measure(int axis, Boxes children, float width) const = 0;
    virtual void Arrange(int axis, Boxes children, Vec2 room) const = 0;

    Edges Padding;
    /// Where the children gather. Across a row or column, one that stretches ("top-edge") stretches the children.
    Anchors Align;
};

/// Children side by side on one axis. When room is short, those without a fixed size give way.
class LineLayout : public Layout {
public:
    static void Describe(TypeInfo<LineLayout>& type);

    float Measure(int axis, Boxes children, float width) const override;
    void Arrange(int axis, Boxes children, Vec2 room) const override;

    float Spacing = 16;

protected:
    LineLayout(int mainAxis, Anchors align) : mainAxis(mainAxis) { Align = align; }

private:
    float ShareRoom(Boxes children, float room) const;

    int mainAxis;
};

/// From left to right; by default at the left and vertically centred.
class Row final : public LineLayout {
public:
    Row() : LineLayout(0, Anchors::At({0, 0.5f})) {}
};

/// From top to bottom; by default at the top and as wide as the column.
class Column final : public LineLayout {
public:
    Column() : LineLayout(1, {{0, 1}, {1, 1}}) {}
};

/// Equal cells in reading order; by default centred at the top. With `Align` "top-edge" they widen to fill each row.
class Grid final : public Layout {
public:
    static void Describe(TypeInfo<Grid>& type);

    Grid() { Align = Anchors::At({0.5f, 1}); }

    float Measure(int axis, Boxes children, float width) const override;
    void Arrange(int axis, Boxes children, Vec2 room) const override;

    Vec2 CellSize{240, 240};
    Vec2 Spacing{16, 16};
    /// 0 for as many as fit.
    int Columns = 0;

private:
    int ColumnsIn(float width) const;
    int CellsAlong(int axis, int count, float width) const;
};

} // namespace engine
