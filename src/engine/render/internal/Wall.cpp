/*
 * Turns a wall, written as a line of points with openings, into boxes described as JSON parts.
 * ReadWall reads the style and the openings, then goes along the points once, filling the wall
 * between openings with AddSlab and leaving each opening's surroundings to AddOpening. Positions
 * along the wall are distances from its first point, counted on through every corner. This single
 * pass relies on TakeOpenings returning the openings sorted.
 */
#include "engine/render/internal/Part.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float TrimWidth = 0.1f;
/// How far a frame stands out of the wall and into its opening, so that the two never share a face.
constexpr float TrimLip = 0.03f;
constexpr float PaneThickness = 0.03f;

/// A rectangle in the wall: x runs along it and y up.
struct Opening {
    Vec2 Min;
    Vec2 Max;
    bool IsWindow = false;
};

// A null trim or pane leaves that piece out.
struct WallStyle {
    float Height = 0;
    float Thickness = 0;
    Json Trim;
    Json Pane;
};

std::vector<Opening> TakeOpenings(Part& wall) {
    std::vector<Opening> openings;
    for (const Json& written : wall.Take<std::vector<Json>>("openings")) {
        Part part(written);
        const bool window = part.Has("window");
        const std::string_view key = window ? "window" : "door";
        if (!part.Has(key)) throw ContentError("openings: expected a door or a window");
        // One number or a list of them; all openings of a list share the size and sill.
        const auto centers =
            written[key].IsArray() ? part.Take<std::vector<float>>(key) : std::vector{part.Take<float>(key)};
        // A window centred at 3 with the default size and sill covers 2.3 to 3.7 along the wall
        // and 1 to 2.3 in height.
        const Vec2 size = part.Take("size", window ? Vec2(1.4f, 1.3f) : Vec2(1.5f, 2.5f));
        const float sill = part.Take("sill", window ? 1.0f : 0.0f);
        part.Close();
        for (const float center : centers)
            openings.push_back({{center - size.x / 2, sill}, {center + size.x / 2, sill + size.y}, window});
    }
    std::sort(openings.begin(), openings.end(), [](const Opening& a, const Opening& b) { return a.Min.x < b.Min.x; });
    return openings;
}

// Centred on the wall's line. Empty or inverted rectangles add nothing, so callers needn't check
// for a door without a sill or an opening that reaches the top.
void AddSlab(Json::Array& parts, Vec2 min, Vec2 max, float thickness, Json style = Json::Object()) {
    if (max.x - min.x < 1e-4f || max.y - min.y < 1e-4f) return;
    style.Set("box", ToJson(std::vector<Vec3>{{min, -thickness / 2}, {max, thickness / 2}}));
    parts.push_back(std::move(style));
}

void AddOpening(Json::Array& parts, const Opening& opening, const WallStyle& style) {
    AddSlab(parts, {opening.Min.x, 0}, {opening.Max.x, opening.Min.y}, style.Thickness);
    AddSlab(parts, {opening.Min.x, opening.Max.y}, {opening.Max.x, style.Height}, style.Thickness);
    if (opening.IsWindow && !style.Pane.IsNull())
        AddSlab(parts, opening.Min, opening.Max, PaneThickness,
                Json().Set("material", style.Pane).Set("color", "#ffffff"));
    if (style.Trim.IsNull()) return;

    const Json trim = Json().Set("color", style.Trim).Set("material", "none").Set("solid", false);
    const float thickness = style.Thickness + 2 * TrimLip;
    // A window starting at 2.3 has its frame from 2.23 to 2.33, which covers the edge of the wall.
    // A door at floor level keeps 0, so that its posts reach the ground.
    const Vec2 innerMin(opening.Min.x + TrimLip, opening.Min.y > 0 ? opening.Min.y + TrimLip : 0);
    const Vec2 innerMax = opening.Max - TrimLip;
    const Vec2 outerMin = innerMin - TrimWidth, outerMax = innerMax + TrimWidth;
    AddSlab(parts, {outerMin.x, innerMin.y}, {innerMin.x, innerMax.y}, thickness, trim);
    AddSlab(parts, {innerMax.x, innerMin.y}, {outerMax.x, innerMax.y}, thickness, trim);
    // Spans the full width, corners included, while the posts stop below it, so the pieces don't
    // overlap.
    AddSlab(parts, {outerMin.x, innerMax.y}, outerMax, thickness, trim);
    // Only raised openings get a sill, which stands out 0.05 further than the frame on either
    // side.
    if (opening.Min.y > 0) AddSlab(parts, outerMin, {outerMax.x, innerMin.y}, thickness + TrimWidth, trim);
}

} // namespace

Json ReadWall(Part& part) {
    const auto points = part.Take<std::vector<Vec2>>("wall");
    if (points.size() < 2) throw ContentError("wall: needs at least two points");
    const WallStyle style{part.Take("height", 3.2f), part.Take("thickness", 0.25f), part.Take<Json>("trim"),
                          part.Take<Json>("pane")};
    const std::vector<Opening> openings = TakeOpenings(part);
    // The first and last point must be exactly equal for the wall to count as closed.
    const bool closed = points.front() == points.back();

    Json::Array stretches;
    auto opening = openings.begin();
    float start = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        const Vec2 way = Normalized(points[i] - points[i - 1]);
        const float end = start + glm::distance(points[i], points[i - 1]);
        // A stretch fills the corner at its end and leaves the one at its start, so that no faces overlap.
        float done = start + (i > 1 || closed ? style.Thickness / 2 : 0);
        // With a thickness of 0.25 and open stretches of 4 and 3, the first runs from 0 to 4.125
        // and the second from 4.125 to 7.
        const float last = end + (i + 1 < points.size() || closed ? style.Thickness / 2 : 0);
        Json::Array slabs;
        // An opening that ends past this stretch is left for the next one, where it is refused if
        // it begins before the corner.
        for (; opening != openings.end() && opening->Max.x <= end + 1e-3f; ++opening) {
            if (opening->Min.x < done - 1e-3f) throw ContentError("openings: one overlaps another or a corner");
            AddSlab(slabs, {done, 0}, {opening->Min.x, style.Height}, style.Thickness);
            AddOpening(slabs, *opening, style);
            done = opening->Max.x;
        }
        AddSlab(slabs, {done, 0}, {last, style.Height}, style.Thickness);
        // Moved back by the distance already covered, since slabs are placed by their distance
        // from the wall's first point: x = start then falls on this stretch's first point.
        const Vec2 origin = points[i - 1] - way * start;
        // The points' second coordinate is z, and a positive turn about y leads from x towards -z,
        // hence the minus: a stretch along +z is turned by -90 degrees.
        stretches.push_back(Json()
                                .Set("parts", std::move(slabs))
                                .Set("at", ToJson(Vec3(origin.x, 0, origin.y)))
                                .Set("rotation", Degrees(std::atan2(-way.y, way.x))));
        start = end;
    }
    // Catches openings that end past the last point, including one that begins before it.
    if (opening != openings.end()) throw ContentError("openings: one lies beyond the wall's end");
    return stretches;
}

} // namespace engine
