#pragma once

#include "engine/render/ModelRenderer.h"

namespace engine {

/// A model strewn over a terrain. The copies are not collided with.
struct Scatter {
    static void Describe(TypeInfo<Scatter>& type);

    Asset<engine::Model> Model;
    /// Copies on a hundred square metres.
    float Density = 5;
    /// The smallest and the largest.
    Vec2 Scale{0.7f, 1.3f};
    /// The lowest and highest ground that it grows on.
    Vec2 Levels{-1000, 1000};
};

/// A model of the ground, usually a `terrain` part, with small details and trees that are drawn only nearby.
class Terrain : public ModelRenderer {
public:
    static void Describe(TypeInfo<Terrain>& type);

    void Submit(Batcher& batcher) override;

    /// These cast no shadows.
    std::vector<Scatter> Details;
    std::vector<Scatter> Trees;
    /// Rectangles (x1, z1, x2, z2) where nothing grows.
    std::vector<Vec4> Clearings;

    /// The fraction of the details that is shown.
    float DetailDensity = 1;
    float DetailDistance = 60;
    float TreeDistance = 300;

private:
    Asset<engine::Model> Strew(const std::vector<Scatter>& kinds, float density, int seed) const;
    bool CanGrow(const Scatter& kind, Vec3 point) const;

    Appearance details{.Shadows = ShadowCasting::Off};
    Appearance trees;
    float strewnDensity = -1;
};

} // namespace engine
