#pragma once

#include "core/Math.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

using namespace core;

/// Three indices into the points make a triangle.
struct TriangleList {
    std::vector<Vec3> Points;
    std::vector<int> Indices;
};

/// What a collider tells the simulation about its form.
struct ColliderShape {
    enum class Form { Box, Sphere, Capsule, Mesh, Hull };

    Form Kind = Form::Box;
    Vec3 Center;
    /// The full extent of a box, a sphere or a capsule.
    Vec3 Size{1};
    /// For a mesh or a hull. Colliders with the same source share what is built from its triangles.
    std::shared_ptr<const void> Source;
    std::function<TriangleList()> Triangles;
};

} // namespace engine
