/*
 * Builds terrain as a grid of quads and colours it. The height at a point is layered noise, raised
 * by hills and then levelled by flats, and it depends only on the part's numbers and seed.
 * ReadHeightField and Paint take their keys from the same part. Paint comes after Facet, because
 * it reads the finished normals and counts three vertices to a triangle.
 */
#include "engine/render/internal/Noise.h"
#include "engine/render/internal/Part.h"
#include "engine/render/internal/Ramp.h"

namespace engine {
namespace {

// Cells along one side at most. Past it they grow instead: 1000 across at a cell of 2.5 asks for
// 400, gets 256, and each is about 3.9 wide.
constexpr int MaxCells = 256;
/// Metres from one natural bump to the next.
constexpr float BumpSpacing = 14;
/// A level place blends into the land around it out to this multiple of its radius.
constexpr float FlatSkirt = 1.6f;
/// Faces whose normal points up less than this are cliffs.
constexpr float CliffSlope = 0.78f;

/// Hills and flats are (x, z, radius, height).
struct Landscape {
    float HeightAt(Vec2 point) const {
        float height = (Noise::Layered(point / BumpSpacing, glm::ivec2(1024), Seed) * 2 - 1) * Bumps;
        const auto reach = [&](Vec4 spot) { return glm::distance(point, Vec2(spot)) / std::max(spot.z, 0.01f); };
        for (const Vec4& hill : Hills) height += hill.w * (1 - glm::smoothstep(0.0f, 1.0f, reach(hill)));
        // Flats come after the hills so that they win over them. With radius 10 the ground is
        // exactly `flat.w` out to 10 and untouched from 16 on.
        for (const Vec4& flat : Flats) height = glm::mix(flat.w, height, glm::smoothstep(1.0f, FlatSkirt, reach(flat)));
        return height;
    }

    std::vector<Vec4> Hills;
    std::vector<Vec4> Flats;
    float Bumps = 0;
    int Seed = 0;
};

void Paint(Shape& shape, Part& part) {
    const auto colors = part.Take<std::vector<Color>>("colors");
    const Vec2 levels = part.Take("levels", Vec2(0, 10));
    const auto cliff = part.Take<std::optional<Color>>("cliff");
    for (std::size_t i = 0; i < shape.Vertices.size(); ++i) {
        ModelVertex& vertex = shape.Vertices[i];
        const bool steep = cliff && vertex.Normal.y < CliffSlope;
        const Color color = steep ? *cliff : Ramp(colors, InverseLerp(levels.x, levels.y, vertex.Position.y));
        // Dividing by 3 gives a whole triangle one shade, up to 3.5% darker.
        const float shade = 1 - 0.035f * Noise::Hash(static_cast<int>(i / 3), 0, 0);
        vertex.Color = ToRgba(ToVector((color * shade).WithAlpha(1)));
    }
}

} // namespace

Shape ReadHeightField(Part& part) {
    const Vec2 size = part.Take<Vec2>("terrain");
    const float cell = part.Take("cell", 2.5f, 0.1f, 1000.0f);
    const glm::uvec2 cells(glm::clamp(glm::round(size / cell), 1.0f, static_cast<float>(MaxCells)));
    const Landscape land{part.Take<std::vector<Vec4>>("hills"), part.Take<std::vector<Vec4>>("flats"),
                         part.Take("bumps", 0.5f), part.Take<std::int16_t>("seed")};

    Shape shape{.Mapped = true};
    for (std::uint32_t z = 0; z <= cells.y; ++z) {
        for (std::uint32_t x = 0; x <= cells.x; ++x) {
            const Vec2 point = (Vec2(x, z) / Vec2(cells) - 0.5f) * size;
            shape.Vertices.push_back({{point.x, land.HeightAt(point), point.y}, Axis::Up, point});
            // In the first row `behind` wraps around, but it is used only when z > 0.
            const std::uint32_t here = z * (cells.x + 1) + x, behind = here - cells.x - 1;
            if (x > 0 && z > 0) shape.AddQuad(behind - 1, here - 1, here, behind);
        }
    }
    shape.Facet();
    Paint(shape, part);
    return shape;
}

} // namespace engine
