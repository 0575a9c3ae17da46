#pragma once

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"

namespace engine {

struct ModelVertex {
    Vec3 Position;
    Vec3 Normal;
    /// In metres along the surface.
    Vec2 Uv;
    Rgba Color{255};
    /// The colour slot that multiplies `Color`, counted from 1; 0 for none.
    std::uint8_t Slot = 0;
    /// From 0, lit, to 255, unlit.
    std::uint8_t Glow = 0;
};

/// Triangles of one material that lie near each other, and are culled together.
struct ModelSection {
    /// An index into the model's materials.
    std::size_t Material = 0;
    std::vector<ModelVertex> Vertices;
    std::vector<std::uint32_t> Indices;
    engine::Bounds Bounds;
    /// The colour slots that its vertices use, each once, in increasing order; 0 among them for none.
    std::vector<std::uint8_t> Slots;
};

/// Triangles built from a recipe of primitives (docs/content/drawing.md).
/// The corners a, b, c of a triangle are ordered so that `cross(b - a, c - a)` points outward.
struct Model {
    static constexpr std::string_view Folder = "models";
    static void Describe(TypeInfo<Model>& type);
    void Finish();

    /// The recipe; dropped once it is built.
    Json Parts;
    /// Named colours with their defaults, which a renderer can replace.
    Named<Color> Slots;

    /// In the order of their first use.
    std::vector<Asset<Material>> Materials;
    std::vector<ModelSection> Sections;
    engine::Bounds Bounds;

    /// The triangles to collide with: every part but those marked `"solid": false`, and boxes without their bevels.
    std::vector<Vec3> SolidPositions;
    std::vector<std::uint32_t> SolidIndices;
};

} // namespace engine
