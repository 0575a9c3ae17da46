/*
 * Turns one part of a model's recipe into a shape to see and, for boxes and stairs, a plainer one
 * to collide with. ReadPrimitive takes the finish, then ReadShape picks a reader by the first
 * shape key it finds. The readers for boxes, slopes, round things and extrusions build about the
 * origin, then turn and move the result into place. Reading removes keys, so whatever is left in
 * the part afterwards was not understood.
 */
#include "engine/render/internal/Part.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int DefaultSides = 12;
constexpr float StepHeight = 0.22f;

Mat4 Moved(Vec3 offset, Quat rotation = {}) {
    return Compose(offset, rotation, Vec3(1));
}

void Transform(Primitive& primitive, const Mat4& matrix) {
    primitive.Seen.Transform(matrix);
    if (primitive.Solid) primitive.Solid->Transform(matrix);
}

// The first choice stands in when the key is absent, so the list must not be empty. A name that is
// not listed throws.
template <class T>
T Choose(Part& part, std::string_view key, std::initializer_list<std::pair<std::string_view, T>> choices) {
    const std::string name = part.Take(key, std::string(choices.begin()->first));
    for (const auto& [choice, value] : choices)
        if (choice == name) return value;
    throw ContentError(std::string(key) + ": cannot be \"" + name + "\"");
}

/// A size about the origin, or two opposite corners.
Bounds TakeExtent(Part& part, std::string_view key) {
    // Looked at before it is taken, since Take removes the key. A size of 2, 1, 4 runs from -1,
    // -0.5, -2 to 1, 0.5, 2, while two corners may lie anywhere.
    const Json& written = part.Rest()[key];
    Bounds extent;
    if (written.IsArray() && written.Items().size() == 2) {
        for (const Vec3& corner : part.Take<std::vector<Vec3>>(key)) extent.Add(corner);
        return extent;
    }
    const Vec3 half = glm::abs(part.Take<Vec3>(key)) * 0.5f;
    return {-half, half};
}

Primitive ReadBox(Part& part, float bevel) {
    const Bounds extent = TakeExtent(part, "box");
    Primitive box{Shapes::Box(extent.Size(), bevel), Shapes::Box(extent.Size(), 0)};
    Transform(box, Moved(extent.Center()));
    return box;
}

/// A wedge or stairs: a side view, pulled across. Stairs collide as the wedge, so that nobody trips on them.
Primitive ReadSlope(Part& part, std::string_view key) {
    const Bounds extent = TakeExtent(part, key);
    const float yaw = Choose<float>(part, "rise", {{"+z", -90}, {"-z", 90}, {"+x", 0}, {"-x", 180}});
    Vec3 size = extent.Size();
    // The profile below rises towards +x. A quarter turn lays its x along z, so the sizes swap
    // first: an extent of 2, 1, 4 rising to +z is built as 4, 1, 2.
    if (std::abs(yaw) == 90) std::swap(size.x, size.z);
    const Vec2 half = Vec2(size) * 0.5f;

    Primitive slope{Shapes::Extrusion({-half, {half.x, -half.y}, half}, size.z)};
    if (key == "stairs") {
        // A height of 1 gives 1 / 0.22, rounded to 5 steps. This default is range-checked too, so
        // stairs higher than about 44 throw unless they name their steps.
        const int steps = part.Take("steps", std::max(RoundToInt(size.y / StepHeight), 1), 1, 200);
        const Vec2 step = Vec2(size) / static_cast<float>(steps);
        slope.Solid = std::exchange(slope.Seen, {});
        for (int i = 0; i < steps; ++i) {
            const Vec2 front = -half + step * static_cast<float>(i);
            // Each block stands on the floor of the extent: with three steps of 0.2, the second is
            // 0.4 high and reaches from -0.3 to 0.1.
            Shape block = Shapes::Box({step.x, front.y + step.y + half.y, size.z}, 0);
            block.Transform(Moved({front.x + step.x / 2, (front.y + step.y - half.y) / 2, 0}));
            // Shifted by the vertices already there, so the indices must go in before the block's
            // own vertices.
            for (const std::uint32_t index : block.Indices)
                slope.Seen.Indices.push_back(index + static_cast<std::uint32_t>(slope.Seen.Vertices.size()));
            slope.Seen.Vertices.insert(slope.Seen.Vertices.end(), block.Vertices.begin(), block.Vertices.end());
        }
    }
    Transform(slope, Moved(extent.Center(), FromEuler({0, yaw, 0})));
    return slope;
}

void AddArc(std::vector<Vec2>& profile, Vec2 center, float radius, Vec2 degrees, int steps) {
    for (int i = 0; i <= steps; ++i) {
        const float angle = Radians(Lerp(degrees.x, degrees.y, static_cast<float>(i) / static_cast<float>(steps)));
        profile.push_back(center + Vec2(std::cos(angle), std::sin(angle)) * radius);
    }
}

std::vector<Vec2> CylinderProfile(const std::vector<float>& numbers, float bevel) {
    if (numbers.size() != 2 && numbers.size() != 3)
        throw ContentError("cylinder: expected [radius, height] or [bottom radius, top radius, height]");
    const float bottom = numbers[0], top = numbers[numbers.size() - 2], half = numbers.back() / 2;
    // A larger bevel would take the profile across the axis or fold it back on itself. A cone's
    // top radius of 0 leaves no bevel at all.
    bevel = std::min({bevel, bottom, top, half});
    return {{bottom - bevel, -half}, {bottom, bevel - half}, {top, half - bevel}, {top - bevel, half}};
}

/// Everything that is turned about an axis.
Primitive ReadRound(Part& part, float bevel) {
    const int sides = part.Take("sides", DefaultSides, 3, 96);
    // Steps in a quarter circle, about as fine as the turning: 12 sides give 3 steps of 30
    // degrees.
    const int quarter = std::max((sides + 2) / 4, 1);
    std::vector<Vec2> profile;
    Mat4 placement =
        Moved({}, FromEuler(Choose<Vec3>(part, "axis", {{"y", {}}, {"x", {0, 0, -90}}, {"z", {90, 0, 0}}})));
    if (part.Has("cylinder")) {
        profile = CylinderProfile(part.Take<std::vector<float>>("cylinder"), bevel);
    } else if (part.Has("cone")) {
        const Vec2 size = part.Take<Vec2>("cone");
        profile = CylinderProfile({size.x, 0, size.y}, 0);
    } else if (part.Has("sphere")) {
        placement = placement * Compose({}, {}, part.Take<Vec3>("sphere"));
        AddArc(profile, {}, 1, {-90, 90}, quarter * 2);
    } else if (part.Has("capsule")) {
        const Vec2 size = part.Take<Vec2>("capsule");
        // Half the length between the round ends: radius 0.5 and height 2 put their centres at
        // -0.5 and 0.5. A height below two radii leaves a sphere.
        const float straight = std::max(size.y / 2 - size.x, 0.0f);
        AddArc(profile, {0, -straight}, size.x, {-90, 0}, quarter);
        AddArc(profile, {0, straight}, size.x, {0, 90}, quarter);
    } else if (part.Has("ring")) {
        const Vec2 radii = part.Take<Vec2>("ring");
        AddArc(profile, {radii.x, 0}, radii.y, {-180, 180}, 9);
        // The sines of -180 and 180 degrees differ by rounding, so the first point is copied to
        // close the seam exactly.
        profile.back() = profile.front();
    } else if (part.Has("rod")) {
        const auto ends = part.Take<std::vector<Vec3>>("rod");
        if (ends.size() != 2) throw ContentError("rod: expected its two ends");
        const Vec2 radii = part.Take("radius", Vec2(0.05f));
        profile = CylinderProfile({radii.x, radii.y, glm::distance(ends[0], ends[1])}, bevel);
        // The two ends alone place a rod, so this replaces the turn taken from the axis.
        placement = Moved((ends[0] + ends[1]) * 0.5f, RotationBetween(Axis::Up, Normalized(ends[1] - ends[0])));
    } else {
        profile = part.Take<std::vector<Vec2>>("lathe");
    }
    Primitive round{Shapes::Lathe(std::move(profile), sides)};
    Transform(round, placement);
    return round;
}

Primitive ReadExtrusion(Part& part) {
    const float depth = part.Take("depth", 1.0f, 0.0f, 1e4f);
    Primitive extrusion{Shapes::Extrusion(part.Take<std::vector<Vec2>>("extrude"), depth)};
    const Vec3 turn = Choose<Vec3>(part, "axis", {{"z", {}}, {"x", {0, -90, 0}}, {"y", {90, 0, 0}}});
    Transform(extrusion, Moved({}, FromEuler(turn)));
    return extrusion;
}

Primitive ReadShape(Part& part, float bevel) {
    if (part.Has("box")) return ReadBox(part, bevel);
    if (part.Has("extrude")) return ReadExtrusion(part);
    if (part.Has("terrain")) return {ReadHeightField(part)};
    for (const std::string_view key : {"wedge", "stairs"})
        if (part.Has(key)) return ReadSlope(part, key);
    for (const std::string_view key : {"cylinder", "cone", "sphere", "capsule", "ring", "rod", "lathe"})
        if (part.Has(key)) return ReadRound(part, bevel);
    // Reports a leftover key first, so that a misspelt shape is named in the error.
    part.Close();
    throw ContentError("names no shape");
}

} // namespace

Primitive ReadPrimitive(Part& part, float bevel) {
    // The finish is taken before the shape, or closing the part in ReadShape would report it as
    // unknown.
    const float rough = part.Take("rough", 0.0f);
    const bool flat = part.Take("flat", false);
    Primitive primitive = ReadShape(part, bevel);
    if (rough > 0)
        primitive.Seen.Roughen(rough);
    else if (flat)
        primitive.Seen.Facet();
    return primitive;
}

} // namespace engine
