/*
 * Builds triangle meshes for boxes, turned profiles and extruded outlines, and edits finished
 * ones. The builders push vertices with their normals first and then join them by index;
 * AddTriangle settles the winding from those normals, so a builder needn't care which way round it
 * lists corners. Outlines are brought into anticlockwise order before use, because OutwardOf and
 * Triangulate depend on it. Roughen ends in Facet, which replaces shared vertices with three for
 * each triangle.
 */
#include "engine/render/internal/Shapes.h"

#include "engine/render/internal/Noise.h"
#include "engine/render/internal/Placer.h"

#include <algorithm>
#include <numeric>

namespace engine {
namespace {

/// Neighbouring stretches of a profile are shaded as one curve when their normals agree this well.
constexpr float SmoothCosine = 0.75f;

// Positive when b turns anticlockwise from a.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// The normal to the right of the way, which is the outside of an anticlockwise outline: from (0,
// 0) to (1, 0) it is (0, -1).
Vec2 OutwardOf(Vec2 from, Vec2 to) {
    return Normalized(Vec2(to.y - from.y, from.x - to.x));
}

/// Negative for a clockwise outline.
float DoubleArea(const std::vector<Vec2>& outline) {
    float area = 0;
    for (std::size_t i = 0; i < outline.size(); ++i) area += Cross(outline[i], outline[(i + 1) % outline.size()]);
    return area;
}

/// Ear clipping of an anticlockwise outline.
std::vector<glm::uvec3> Triangulate(const std::vector<Vec2>& outline) {
    std::vector<std::uint32_t> left(outline.size());
    std::iota(left.begin(), left.end(), 0);
    // An ear is a corner that doesn't bend inwards and whose triangle holds no other remaining
    // point. A point on the cut from c to a blocks it too, while one on the two outline edges does
    // not.
    const auto isEar = [&](glm::uvec3 ear) {
        const Vec2 a = outline[ear.x], b = outline[ear.y], c = outline[ear.z];
        return Cross(b - a, c - b) >= -1e-7f && std::none_of(left.begin(), left.end(), [&](std::uint32_t other) {
                   const Vec2 p = outline[other];
                   return p != a && p != b && p != c && Cross(b - a, p - a) > 0 && Cross(c - b, p - b) > 0 &&
                          Cross(a - c, p - c) >= 0;
               });
    };
    std::vector<glm::uvec3> triangles;
    for (std::size_t at = 0; left.size() >= 3; ++at) {
        // A whole pass over the remaining corners has found no ear.
        if (at == left.size()) throw ContentError("the outline crosses itself");
        const glm::uvec3 ear(left[(at + left.size() - 1) % left.size()], left[at], left[(at + 1) % left.size()]);
        if (!isEar(ear)) continue;
        triangles.push_back(ear);
        left.erase(left.begin() + static_cast<std::ptrdiff_t>(at));
        // Wraps to 0 on the loop's increment, so the search starts over on the shortened outline.
        at = static_cast<std::size_t>(-1);
    }
    return triangles;
}

} // namespace

void Shape::AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const Vec3 face =
        glm::cross(Vertices[b].Position - Vertices[a].Position, Vertices[c].Position - Vertices[a].Position);
    // The length is squared, so a cross product shorter than 1e-9 counts as no area. Builders rely
    // on this to drop collapsed quads, such as those of a zero bevel or at a lathe's axis.
    if (glm::dot(face, face) < 1e-18f) return;
    if (glm::dot(face, Vertices[a].Normal + Vertices[b].Normal + Vertices[c].Normal) < 0) std::swap(b, c);
    Indices.insert(Indices.end(), {a, b, c});
}

// Corners must go round the edge, since the quad is split from a to c.
void Shape::AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(a, b, c);
    AddTriangle(a, c, d);
}

void Shape::AddFace(std::initializer_list<Vec3> corners, Vec3 normal) {
    const auto first = static_cast<std::uint32_t>(Vertices.size());
    for (const Vec3& corner : corners) Vertices.push_back({corner, normal});
    // A fan from the first corner, which covers the face properly only if it is convex.
    for (std::uint32_t i = 2; i < corners.size(); ++i) AddTriangle(first, first + i - 1, first + i);
}

void Shape::Transform(const Mat4& matrix) {
    const Placer placer(matrix);
    for (ModelVertex& vertex : Vertices) vertex = placer(vertex);
    // The old indices are moved out first, so that the list being filled starts empty.
    placer.AppendIndices(std::exchange(Indices, {}), 0, Indices);
}

void Shape::Facet() {
    const std::vector<ModelVertex> shared = std::exchange(Vertices, {});
    for (std::size_t i = 0; i < Indices.size(); i += 3) {
        const Vec3 a = shared[Indices[i]].Position;
        // Follows the winding, so it points the way AddTriangle turned the triangle.
        const Vec3 face = glm::cross(shared[Indices[i + 1]].Position - a, shared[Indices[i + 2]].Position - a);
        for (std::size_t corner = i; corner < i + 3; ++corner) {
            Vertices.push_back(shared[Indices[corner]]);
            // The lower limit leaves a triangle without area a zero normal instead of dividing by
            // zero.
            Vertices.back().Normal = face / std::max(glm::length(face), 1e-12f);
        }
    }
    std::iota(Indices.begin(), Indices.end(), 0);
}

void Shape::Roughen(float distance) {
    // Places are sorted into cells 1/200 wide. The added 0.371 keeps round coordinates off the
    // cell borders: 0.25 gives 50.371, so a small rounding error still lands in cell 50.
    for (ModelVertex& vertex : Vertices) {
        // Keyed by place, so that vertices which meet stay together.
        const glm::ivec3 key(glm::floor(vertex.Position * 200.0f + 0.371f));
        // Each axis hashes a number of its own: cell 5 in z uses 15, 16 and 17, which no
        // neighbouring cell shares.
        for (int axis = 0; axis < 3; ++axis)
            vertex.Position[axis] += (Noise::Hash(key.x, key.y, key.z * 3 + axis) * 2 - 1) * distance;
    }
    // The old normals no longer fit the moved corners.
    Facet();
}

Shape Shapes::Box(Vec3 size, float bevel) {
    const Vec3 half = size * 0.5f;
    // A larger bevel would push opposite faces past each other.
    bevel = Clamp(bevel, 0.0f, std::min({half.x, half.y, half.z}));

    // Each corner, numbered by one bit an axis, has a vertex on each of its three faces. The bevels only join those,
    // so they cost no vertices and are shaded as if they were round.
    Shape shape;
    // With a size of 2 and a bevel of 0.1, corner 7 gets (1, 0.9, 0.9), (0.9, 1, 0.9) and (0.9,
    // 0.9, 1).
    for (int corner = 0; corner < 8; ++corner) {
        const Vec3 sign(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        for (int axis = 0; axis < 3; ++axis) {
            Vec3 normal;
            normal[axis] = sign[axis];
            shape.Vertices.push_back({sign * (half - bevel) + normal * bevel, normal});
        }
    }
    const auto at = [](int corner, int axis) { return static_cast<std::uint32_t>(corner * 3 + axis); };
    for (int axis = 0; axis < 3; ++axis) {
        const int second = (axis + 1) % 3, third = (axis + 2) % 3;
        const int along = 1 << axis, u = 1 << second, v = 1 << third;
        // The two faces across this axis, each going round its four corners by switching the u and
        // v bits.
        for (const int side : {0, along})
            shape.AddQuad(at(side, axis), at(side | u, axis), at(side | u | v, axis), at(side | v, axis));
        // The four edges that run along this axis, each joining the two faces that meet there.
        for (const int edge : {0, u, v, u | v})
            shape.AddQuad(at(edge, second), at(edge | along, second), at(edge | along, third), at(edge, third));
    }
    for (int corner = 0; corner < 8; ++corner) shape.AddTriangle(at(corner, 0), at(corner, 1), at(corner, 2));
    return shape;
}

Shape Shapes::Lathe(std::vector<Vec2> profile, int sides) {
    if (profile.size() < 2) throw ContentError("needs at least two points");
    // An open profile gets a point on the axis at either end: (1, 0), (1, 2) becomes (0, 0), (1,
    // 0), (1, 2), (0, 2). If it already ended on the axis, the doubled point is removed below.
    if (profile.front() != profile.back()) {
        profile.insert(profile.begin(), Vec2(0, profile.front().y));
        profile.emplace_back(0, profile.back().y);
    }
    const auto meet = [](Vec2 a, Vec2 b) { return glm::distance(a, b) < 1e-5f; };
    profile.erase(std::unique(profile.begin(), profile.end(), meet), profile.end());
    if (DoubleArea(profile) < 0) std::reverse(profile.begin(), profile.end());
    float widest = 0;
    for (const Vec2& point : profile) widest = std::max(widest, point.x);

    Shape shape{.Mapped = true};
    const auto addRing = [&](Vec2 point, Vec2 normal, float length) {
        // One vertex more than there are sides: the last lies on the first but is a full turn
        // further in the texture, which would otherwise run backwards across the last side.
        for (int side = 0; side <= sides; ++side) {
            // The half step turns flat sides towards the axes: with 4 sides the corners are at 45,
            // 135, 225 and 315 degrees.
            const float angle = (static_cast<float>(side) + 0.5f) * 2 * Pi / static_cast<float>(sides);
            const Vec3 out(std::cos(angle), 0, std::sin(angle));
            const Vec3 position = out * point.x + Axis::Up * point.y;
            // Level faces are mapped from above, others by the arc at the widest radius and the
            // distance along the profile.
            const Vec2 uv = normal.x == 0 ? Vec2(position.x, position.z) : Vec2(angle * widest, length);
            shape.Vertices.push_back({position, out * normal.x + Axis::Up * normal.y, uv});
        }
    };
    const auto ring = static_cast<std::uint32_t>(sides + 1);
    float length = 0;
    bool joined = false;
    for (std::size_t i = 1; i < profile.size(); ++i) {
        const Vec2 normal = OutwardOf(profile[i - 1], profile[i]);
        if (!joined) addRing(profile[i - 1], normal, length);
        const Vec2 next = i + 1 < profile.size() ? OutwardOf(profile[i], profile[i + 1]) : Vec2();
        // A turn of 30 degrees has a cosine of 0.87 and shares one ring with a blended normal; one
        // of 45 has 0.71 and gets two rings, hence a hard edge. The last point has no next stretch
        // and is never joined, even in a closed profile.
        joined = glm::dot(normal, next) > SmoothCosine;
        length += glm::distance(profile[i - 1], profile[i]);
        const auto top = static_cast<std::uint32_t>(shape.Vertices.size());
        addRing(profile[i], joined ? Normalized(normal + next) : normal, length);
        // The ring before this one always belongs to the stretch's start, whether shared or
        // freshly added, so its vertices are exactly one ring back.
        for (std::uint32_t at = top; at + 1 < top + ring; ++at) shape.AddQuad(at - ring, at, at + 1, at + 1 - ring);
    }
    return shape;
}

Shape Shapes::Extrusion(std::vector<Vec2> outline, float depth) {
    if (outline.size() < 3) throw ContentError("needs at least three points");
    if (DoubleArea(outline) < 0) std::reverse(outline.begin(), outline.end());
    const float half = depth / 2;
    const std::vector<glm::uvec3> triangles = Triangulate(outline);

    Shape shape;
    for (const float side : {-1.0f, 1.0f}) {
        const auto first = static_cast<std::uint32_t>(shape.Vertices.size());
        for (const Vec2& point : outline) shape.Vertices.push_back({Vec3(point, side * half), Axis::Forward * side});
        // Both ends use the same triangles; the normals make AddTriangle wind them in opposite
        // ways.
        for (const glm::uvec3& ear : triangles) shape.AddTriangle(first + ear.x, first + ear.y, first + ear.z);
    }
    // Each side has vertices of its own, so the outline's corners stay sharp.
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
        shape.AddFace({{a, -half}, {b, -half}, {b, half}, {a, half}}, {OutwardOf(a, b), 0});
    }
    return shape;
}

} // namespace engine
