#pragma once

#include "engine/render/Graphics.h"
#include "engine/render/internal/Batcher.h"
#include "engine/render/internal/View.h"

namespace engine {

/// The depth of everything near a viewer as the sun sees it. The cascades lie side by side in one texture.
class ShadowMap {
public:
    static constexpr int TextureUnit = 1;

    /// Leaves its own frame buffer bound.
    void Draw(Batcher& batcher, std::span<Batcher::Batch* const> batches, const View& view, Vec3 toSun,
              const GraphicsSettings& settings, DrawCounts& counts);

    /// Gives the surface program in use what it needs to look shadows up.
    void Apply(const gl::Program& surface) const;
    int CascadeCount() const { return cascadeCount; }
    /// False when no shadow can fall on anything inside.
    bool Reaches(const Bounds& bounds) const { return Frustum(cascades[0].Matrix).Touches(bounds); }

private:
    struct Cascade {
        Mat4 Matrix;
        /// In metres.
        float TexelSize = 0;
    };

    void Resize(int newResolution, int newCascadeCount);
    Cascade Fit(const View& view, Vec3 toSun, float distance) const;

    gl::Program program{"Shadow"};
    gl::Texture depth;
    gl::Object frame{gl::Kind::FrameBuffer};
    int resolution = 0;
    int cascadeCount = 0;
    /// The wide one first.
    std::array<Cascade, 2> cascades;
};

} // namespace engine
