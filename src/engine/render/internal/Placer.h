#pragma once

#include "engine/render/Model.h"

#include <glm/mat3x3.hpp>

namespace engine {

/// The directions in which a texture runs across and up a flat face.
inline std::pair<Vec3, Vec3> TextureAxes(Vec3 normal) {
    const Vec3 across = std::abs(normal.y) > 0.99f ? Axis::Right : Normalized(glm::cross(normal, Axis::Up));
    return {across, glm::cross(across, normal)};
}

/// Moves geometry by a matrix. Faces stay outward under mirroring, and textures keep their size under scaling.
class Placer {
public:
    explicit Placer(const Mat4& matrix) : linear(matrix), offset(matrix[3]) {
        normals = {glm::cross(linear[1], linear[2]), glm::cross(linear[2], linear[0]),
                   glm::cross(linear[0], linear[1])};
        mirrored = glm::dot(normals[0], linear[0]) < 0;
        if (mirrored) normals = -normals;
        for (int axis = 0; axis < 3; ++axis) scaled |= std::abs(glm::dot(linear[axis], linear[axis]) - 1) > 0.01f;
    }

    Vec3 Point(Vec3 point) const { return linear * point + offset; }
    /// Whether it only turns and moves, so that normals and textures come through as they are.
    bool Rigid() const { return !mirrored && !scaled; }

    ModelVertex operator()(ModelVertex vertex) const {
        const Vec3 normal = vertex.Normal;
        vertex.Position = Point(vertex.Position);
        vertex.Normal = normals * normal;
        if (!scaled) return vertex;
        const auto [across, up] = TextureAxes(normal);
        vertex.Uv *= Vec2(glm::length(linear * across), glm::length(linear * up));
        vertex.Normal = Normalized(vertex.Normal);
        return vertex;
    }

    /// Appends triangles whose vertices were appended from index `first` on.
    void AppendIndices(const std::vector<std::uint32_t>& from, std::size_t first,
                       std::vector<std::uint32_t>& to) const {
        const std::size_t start = to.size();
        to.resize(start + from.size());
        std::uint32_t* out = to.data() + start;
        for (const std::uint32_t index : from) *out++ = static_cast<std::uint32_t>(first) + index;
        if (mirrored)
            for (std::size_t i = start; i < to.size(); i += 3) std::swap(to[i], to[i + 1]);
    }

private:
    glm::mat3 linear;
    Vec3 offset;
    glm::mat3 normals;
    bool mirrored = false;
    bool scaled = false;
};

} // namespace engine
