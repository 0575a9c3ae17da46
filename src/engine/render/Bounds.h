#pragma once

#include "core/Math.h"

#include <limits>

namespace engine {

using namespace core;

/// A box along the axes. It starts empty and grows around what is added.
struct Bounds {
    Vec3 Min{std::numeric_limits<float>::max()};
    Vec3 Max{std::numeric_limits<float>::lowest()};

    bool IsEmpty() const { return Min.x > Max.x; }
    Vec3 Center() const { return (Min + Max) * 0.5f; }
    Vec3 Size() const { return IsEmpty() ? Vec3() : Max - Min; }
    /// 0 for a point inside.
    float DistanceTo(Vec3 point) const { return glm::distance(point, glm::min(glm::max(point, Min), Max)); }

    void Add(Vec3 point) { Add(Bounds{point, point}); }
    void Add(const Bounds& other) {
        Min = glm::min(Min, other.Min);
        Max = glm::max(Max, other.Max);
    }

    /// The box around this one after it has been moved, turned and scaled.
    Bounds Transformed(const Mat4& matrix) const {
        if (IsEmpty()) return {};
        const Vec3 center(matrix * Vec4(Center(), 1));
        const Vec3 half = Size() * 0.5f;
        const Vec3 reach(glm::abs(matrix[0]) * half.x + glm::abs(matrix[1]) * half.y + glm::abs(matrix[2]) * half.z);
        return {center - reach, center + reach};
    }
};

} // namespace engine
