/*
 * Measures and places the children of a widget in lines or grids, one axis at a time. Measure adds
 * up what the boxes want; Arrange later turns the room they were given into a Position and Size
 * for each box. A line first shares out its main axis, where Grow hands out spare room and GiveWay
 * takes back what is missing, and then walks along it with a cursor. A grid derives its rows from
 * its columns, so both axes need the same width.
 */
#include "engine/ui/Layout.h"

#include "engine/scene/TypeInfo.h"

#include <algorithm>

namespace engine {
namespace {

float Gaps(std::size_t count, float spacing) {
    // The test also keeps an unsigned count of 0 from wrapping round.
    return count > 1 ? static_cast<float>(count - 1) * spacing : 0;
}

/// An empty label or icon takes no spacing either.
bool TakesRoom(const LayoutBox& box, int axis) {
    return box.Wanted[axis] > 0 || box.Rules->Flex > 0;
}

float GapsBetween(Layout::Boxes children, int axis, float spacing) {
    return Gaps(std::ranges::count_if(children, [&](const LayoutBox* box) { return TakesRoom(*box, axis); }), spacing);
}

float FlexOf(const LayoutBox& box, int axis) {
    // A fixed size on the axis overrides the flex.
    return box.Rules->Size[axis] > 0 ? 0 : box.Rules->Flex;
}

/// Makes the flexible children's lengths proportional, but for those whose minimum is more. Returns the room used.
float Grow(Layout::Boxes children, int axis, float spare) {
    // Each round leaves out the children whose minimum exceeds their share, which lowers the others' share.
    float unit = std::numeric_limits<float>::max();
    // Take a spare 100 and three children of flex 1 with minimums 200, 0 and 0. The first round
    // gives (100 + 200) / 3 = 100 for each. The second leaves out the child of 200, and 100 / 2
    // gives 50. The third changes nothing and ends the loop.
    for (std::size_t round = 0; round < children.size(); ++round) {
        float pool = spare;
        float flex = 0;
        for (const LayoutBox* child : children) {
            if (FlexOf(*child, axis) <= 0 || child->Size[axis] / FlexOf(*child, axis) > unit) continue;
            pool += child->Size[axis];
            flex += FlexOf(*child, axis);
        }
        if (flex <= 0 || pool / flex >= unit) break;
        unit = pool / flex;
    }
    float used = 0;
    for (LayoutBox* child : children) {
        if (FlexOf(*child, axis) <= 0) continue;
        // What a maximum cuts off is not shared out again; it remains as room left over.
        const float length = child->Limited(axis, unit * FlexOf(*child, axis));
        used += length - std::exchange(child->Size[axis], length);
    }
    return used;
}

/// Shortens the children without a fixed size. `spare` and the result, the room used, are negative.
float GiveWay(Layout::Boxes children, int axis, float spare) {
    const auto giveOf = [&](const LayoutBox& box) {
        return box.Rules->Size[axis] > 0 ? 0 : box.Size[axis] - box.Rules->MinSize[axis];
    };
    float give = 0;
    for (const LayoutBox* child : children) give += giveOf(*child);
    // Each child loses the same part of what it has above its minimum. If two can give 60 and 20
    // and 40 is missing, the part is 0.5 and they lose 30 and 10.
    const float part = InverseLerp(0, give, -spare);
    for (LayoutBox* child : children) child->Size[axis] -= giveOf(*child) * part;
    return -give * part;
}

} // namespace

REGISTER_COMPONENT(Layout, Component);
REGISTER_COMPONENT(LineLayout, Layout);
REGISTER_COMPONENT(Row, LineLayout);
REGISTER_COMPONENT(Column, LineLayout);
REGISTER_COMPONENT(Grid, Layout);

float LayoutBox::Limited(int axis, float length) const {
    if (Rules->MaxSize[axis] > 0) length = std::min(length, Rules->MaxSize[axis]);
    // Applied last, the minimum wins over a smaller maximum. A maximum of 0 sets no limit.
    return std::max(length, Rules->MinSize[axis]);
}

void LayoutBox::Place(int axis, float start, float room, float align, bool stretch) {
    // With start 16, room 200, margins of 10, a wanted 80 and align 0.5, the room becomes 180 and
    // the position 16 + 10 + 50 = 76.
    room -= Rules->Margin.Total()[axis];
    Size[axis] = stretch && Rules->Size[axis] <= 0 ? Limited(axis, room) : Wanted[axis];
    Position[axis] = start + Rules->Margin.Low[axis] + (room - Size[axis]) * align;
}

void Layout::Describe(TypeInfo<Layout>& type) {
    type.Field("Padding", &Layout::Padding).Field("Align", &Layout::Align);
}

void LineLayout::Describe(TypeInfo<LineLayout>& type) {
    type.Field("Spacing", &LineLayout::Spacing);
}

float LineLayout::Measure(int axis, Boxes children, float) const {
    float sum = GapsBetween(children, mainAxis, Spacing);
    float largest = 0;
    for (const LayoutBox* child : children) {
        sum += child->WantedWithMargin(axis);
        largest = std::max(largest, child->WantedWithMargin(axis));
    }
    return axis == mainAxis ? sum : largest;
}

/// Sets the children's lengths on the main axis and returns the room left over.
float LineLayout::ShareRoom(Boxes children, float room) const {
    float spare = room - GapsBetween(children, mainAxis, Spacing);
    for (LayoutBox* child : children) {
        // Flexible children start from their minimum, not their wanted size, because Grow counts
        // this length as part of the room to share.
        child->Size[mainAxis] =
            FlexOf(*child, mainAxis) > 0 ? child->Rules->MinSize[mainAxis] : child->Wanted[mainAxis];
        spare -= child->Size[mainAxis] + child->Rules->Margin.Total()[mainAxis];
    }
    return spare - (spare > 0 ? Grow(children, mainAxis, spare) : GiveWay(children, mainAxis, spare));
}

void LineLayout::Arrange(int axis, Boxes children, Vec2 room) const {
    const float align = Align.Middle()[axis];
    if (axis != mainAxis) {
        for (LayoutBox* child : children) {
            // A child that is too large is held to the room, unless its size is fixed.
            const bool tooLarge = child->WantedWithMargin(axis) > room[axis];
            child->Place(axis, Padding.Low[axis], room[axis], align, Align.Stretches(axis) || tooLarge);
        }
        return;
    }

    // With 100 left over and align 1, a column starts 100 higher, so that its first child ends at
    // the top.
    float cursor = Padding.Low[axis] + ShareRoom(children, room[axis]) * align;
    for (std::size_t i = 0; i < children.size(); ++i) {
        // A column reads downwards while y runs up.
        LayoutBox& child = *children[axis == 0 ? i : children.size() - 1 - i];
        child.Position[axis] = cursor + child.Rules->Margin.Low[axis];
        // Spacing follows the same test as GapsBetween, or the children would not fill the room
        // that ShareRoom reckoned with.
        cursor += child.Size[axis] + child.Rules->Margin.Total()[axis] + (TakesRoom(child, axis) ? Spacing : 0);
    }
}

void Grid::Describe(TypeInfo<Grid>& type) {
    type.Field("CellSize", &Grid::CellSize).Field("Spacing", &Grid::Spacing).Field("Columns", &Grid::Columns);
}

int Grid::ColumnsIn(float width) const {
    constexpr float RoundingRoom = 0.01f;
    if (Columns > 0) return Columns;
    // Counting one more gap lets n cells fit exactly: for three of 240 with gaps of 16, (752 + 16)
    // / 256 is 3. The small addition keeps a rounding error from losing the last column.
    return std::max(1, TruncateToInt((width + Spacing.x + RoundingRoom) / std::max(1.0f, CellSize.x + Spacing.x)));
}

int Grid::CellsAlong(int axis, int count, float width) const {
    const int columns = ColumnsIn(width);
    // Rows are rounded up: 7 children in 3 columns need 3.
    return axis == 0 ? columns : count / columns + (count % columns > 0);
}

float Grid::Measure(int axis, Boxes children, float width) const {
    const int cells = CellsAlong(axis, static_cast<int>(children.size()), width);
    return cells * CellSize[axis] + Gaps(cells, Spacing[axis]);
}

void Grid::Arrange(int axis, Boxes children, Vec2 room) const {
    const int count = static_cast<int>(children.size());
    const int columns = ColumnsIn(room.x);
    const int cells = CellsAlong(axis, count, room.x);
    const float forCells = room[axis] - Gaps(cells, Spacing[axis]);
    // In a width of 800, three columns leave 768 for cells, so stretched ones get 256 each.
    // Without children there are no rows, hence the divisor of at least 1.
    const float cell = Align.Stretches(axis) ? forCells / std::max(cells, 1) : CellSize[axis];
    const float start = Padding.Low[axis] + (forCells - cell * cells) * Align.Middle()[axis];
    for (int i = 0; i < count; ++i) {
        // Rows count from the bottom, so the first child gets the highest place.
        const int place = axis == 0 ? i % columns : cells - 1 - i / columns;
        children[i]->Place(axis, start + place * (cell + Spacing[axis]), cell, 0.5f, true);
    }
}

} // namespace engine
