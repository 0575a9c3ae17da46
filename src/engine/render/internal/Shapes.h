#pragma once

#include "engine/render/Model.h"

namespace engine {

/// The triangles of one primitive.
struct Shape {
    /// Adds a triangle of existing vertices, turned to face the way their normals do. One without area is dropped.
    void AddTriangle(std::uint32_t a, std::uint32_t b, std::uint32_t c);
    void AddQuad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d);
    /// Adds a flat, convex face.
    void AddFace(std::initializer_list<Vec3> corners, Vec3 normal);
    void Transform(const Mat4& matrix);
    /// Gives every triangle vertices of its own, with its own normal.
    void Facet();
    /// Moves each corner by up to that distance, and facets the result.
    void Roughen(float distance);

    std::vector<ModelVertex> Vertices;
    std::vector<std::uint32_t> Indices;
    /// Whether the vertices have texture coordinates. If not, they are projected once the shape is in place.
    bool Mapped = false;
};

/// The primitives, centred on the origin unless their points say otherwise.
namespace Shapes {

Shape Box(Vec3 size, float bevel);
/// Points are (radius, y) from the bottom up, turned about the y axis. Open ends are capped.
Shape Lathe(std::vector<Vec2> profile, int sides);
/// A simple polygon in x and y, given depth along z. Throws when its edges cross.
Shape Extrusion(std::vector<Vec2> outline, float depth);

} // namespace Shapes
} // namespace engine
