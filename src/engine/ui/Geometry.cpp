/*
 * Converts points between the screen and a widget's own axes, and reads and writes edges and
 * anchors as JSON. Both codecs read through ReadFour, but each gives the four numbers its own
 * order.
 */
#include "engine/ui/Geometry.h"

namespace engine {
namespace {

struct NamedAnchors {
    std::string_view Name;
    float Left, Bottom, Right, Top;
};

constexpr NamedAnchors KnownAnchors[] = {
    {"fill", 0, 0, 1, 1},
    {"center", 0.5f, 0.5f, 0.5f, 0.5f},
    {"top", 0.5f, 1, 0.5f, 1},
    {"bottom", 0.5f, 0, 0.5f, 0},
    {"left", 0, 0.5f, 0, 0.5f},
    {"right", 1, 0.5f, 1, 0.5f},
    {"top-left", 0, 1, 0, 1},
    {"top-right", 1, 1, 1, 1},
    {"bottom-left", 0, 0, 0, 0},
    {"bottom-right", 1, 0, 1, 0},
    {"top-edge", 0, 1, 1, 1},
    {"bottom-edge", 0, 0, 1, 0},
    {"left-edge", 0, 0, 0, 1},
    {"right-edge", 1, 0, 1, 1},
    {"middle-row", 0, 0.5f, 1, 0.5f},
    {"middle-column", 0.5f, 0, 0.5f, 1},
};

/// One number stands for all four, and a pair is repeated.
Vec4 ReadFour(const Json& json) {
    // The pair [10, 20] becomes 10, 20, 10, 20, which suits both orders: equal opposite edges, or
    // anchors that meet in one point.
    if (!json.IsArray() || json.Items().size() != 2) return FromJson<Vec4>(json);
    const Vec2 pair = FromJson<Vec2>(json);
    return {pair, pair};
}

Anchors AnchorsNamed(const std::string& name) {
    std::string names;
    for (const NamedAnchors& known : KnownAnchors) {
        if (known.Name == name) return {{known.Left, known.Bottom}, {known.Right, known.Top}};
        names.append(" ").append(known.Name);
    }
    throw ContentError("\"" + name + "\" is not one of" + names);
}

} // namespace

// Solves screen = Origin + Right * x + Up * y, so it also holds for turned or scaled axes. Axes
// that span no area give -1, which Contains rejects.
Vec2 WidgetArea::ToLocal(Vec2 screen) const {
    const float determinant = Right.x * Up.y - Right.y * Up.x;
    if (determinant == 0) return Vec2(-1);
    const Vec2 way = screen - Origin;
    return Vec2(way.x * Up.y - way.y * Up.x, way.y * Right.x - way.x * Right.y) / determinant;
}

Box2 WidgetArea::Bounds() const {
    // Absolute values keep turned axes from cancelling out: 100 by 20 turned a quarter reaches 10
    // sideways and 50 upwards from the centre.
    const Vec2 reach = (glm::abs(Right) * Size.x + glm::abs(Up) * Size.y) * 0.5f;
    return {Center() - reach, Center() + reach};
}

void Codec<Edges>::Read(const Json& json, Edges& value, const ReadContext&) {
    const Vec4 four = ReadFour(json);
    // Content runs left, top, right, bottom, while Low takes left and bottom; Write has to mirror
    // this order.
    value = {{four.x, four.w}, {four.z, four.y}};
}

Json Codec<Edges>::Write(const Edges& value) {
    return ToJson(Vec4(value.Low.x, value.High.y, value.High.x, value.Low.y));
}

void Codec<Anchors>::Read(const Json& json, Anchors& value, const ReadContext&) {
    if (json.IsString()) {
        value = AnchorsNamed(json.AsString());
        return;
    }
    const Vec4 four = ReadFour(json);
    value = {{four.x, four.y}, {four.z, four.w}};
}

Json Codec<Anchors>::Write(const Anchors& value) {
    return ToJson(Vec4(value.Min, value.Max));
}

} // namespace engine
