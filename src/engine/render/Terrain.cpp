/*
 * Covers a ground model with copies of smaller models, merged into one model for trees and one for
 * details. Submit hands the ground to the batcher and builds these two when needed; Strew walks
 * the ground's solid triangles and asks CanGrow about each point. Positions come from hashes, so
 * the same ground and settings give the same growth.
 */
#include "engine/render/Terrain.h"

#include "engine/Engine.h"
#include "engine/render/internal/Batcher.h"
#include "engine/render/internal/ModelBuilder.h"
#include "engine/render/internal/Noise.h"

#include <algorithm>

namespace engine {
namespace {

/// Nothing grows on faces whose normal points up less than this.
constexpr float SteepestGround = 0.8f;
constexpr float DensityArea = 100;

} // namespace

void Scatter::Describe(TypeInfo<Scatter>& type) {
    type.Field("Model", &Scatter::Model)
        .Field("Density", &Scatter::Density)
        .Field("Scale", &Scatter::Scale)
        .Field("Levels", &Scatter::Levels);
}

REGISTER_COMPONENT(Terrain, ModelRenderer);

void Terrain::Describe(TypeInfo<Terrain>& type) {
    type.Field("Details", &Terrain::Details)
        .Field("Trees", &Terrain::Trees)
        .Field("Clearings", &Terrain::Clearings)
        .Field("DetailDensity", &Terrain::DetailDensity)
        .Field("DetailDistance", &Terrain::DetailDistance)
        .Field("TreeDistance", &Terrain::TreeDistance);
}

void Terrain::Submit(Batcher& batcher) {
    ModelRenderer::Submit(batcher);
    if (!Model) return;
    // Trees are built once and kept. Details are built again whenever DetailDensity has changed,
    // and strewnDensity starts at -1 so that the first call builds them.
    if (!trees.Model) trees.Model = Strew(Trees, 1, 1000);
    if (std::exchange(strewnDensity, DetailDensity) != DetailDensity) details.Model = Strew(Details, DetailDensity, 0);
    batcher.Submit(details, GetTransform().Matrix(), Object().Layer(), DetailDistance);
    batcher.Submit(trees, GetTransform().Matrix(), Object().Layer(), TreeDistance);
}

Asset<Model> Terrain::Strew(const std::vector<Scatter>& kinds, float density, int seed) const {
    auto strewn = std::make_shared<engine::Model>();
    ModelBuilder builder(*strewn);
    for (const Scatter& kind : kinds) {
        ++seed;
        for (std::size_t i = 0; kind.Model && i < Model->SolidIndices.size(); i += 3) {
            const auto corner = [&](std::size_t which) {
                return Model->SolidPositions[Model->SolidIndices[i + which]];
            };
            const Vec3 origin = corner(0), first = corner(1) - origin, second = corner(2) - origin;
            const Vec3 face = glm::cross(first, second);
            if (Normalized(face).y < SteepestGround) continue;

            // Each copy draws its numbers in a fixed order, before CanGrow is asked, so a new
            // clearing or a higher density leaves the other copies where they were.
            auto random = [i, seed, draw = 0]() mutable { return Noise::Hash(static_cast<int>(i), draw++, seed); };
            // Half of face.y is the triangle's area seen from above. For 50 square metres, Density
            // 5 and density 1 this gives 2.5, which the random part turns into 2 or 3 copies.
            for (int left = TruncateToInt(face.y / 2 * kind.Density * density / DensityArea + random()); left > 0;
                 --left) {
                Vec2 share{random(), random()};
                // Folds a point beyond the diagonal back into the triangle: (0.8, 0.6) becomes
                // (0.2, 0.4).
                if (share.x + share.y > 1) share = 1.0f - share;
                const Vec3 point = origin + first * share.x + second * share.y;
                const Quat turn = AroundAxis(Axis::Up, random() * 360);
                const Vec3 scale(Lerp(kind.Scale.x, kind.Scale.y, random()));
                if (CanGrow(kind, point))
                    builder.AddModel(*kind.Model, {.Matrix = Compose(point, turn, scale), .Solid = false});
            }
        }
    }
    builder.Finish();
    return strewn;
}

// The point is in the ground model's own space, before the object's transform, and so are levels
// and clearings.
bool Terrain::CanGrow(const Scatter& kind, Vec3 point) const {
    if (point.y < kind.Levels.x || point.y > kind.Levels.y) return false;
    return std::none_of(Clearings.begin(), Clearings.end(), [&](const Vec4& area) {
        // A product of 0 or less means between the two corners, in whichever order they are given.
        return (point.x - area.x) * (point.x - area.z) <= 0 && (point.z - area.y) * (point.z - area.w) <= 0;
    });
}

} // namespace engine
