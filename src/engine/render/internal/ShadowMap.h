#pragma once

#include "engine/render/Graphics.h"
#include "engine/render/internal/Batcher.h"
#include "engine/render/internal/View.h"

namespace engine {

/// The depth of everything near a viewer as the sun sees it. The cascades lie side by side in one texture.
///
/// One that keeps the still world draws what has stood still into maps of its own, each somewhat larger than its
/// cascade, and in each frame copies the cascade's square out of them and draws over it only what moves. Those are
/// drawn again when the cascade leaves them, or the sun, the settings or anything still that casts a shadow changes.
class ShadowMap {
public:
    static constexpr int TextureUnit = 1;

    /// Pictures, which are drawn once, keep nothing.
    explicit ShadowMap(bool keepsStill = false);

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
        /// Turns a depth in the cascade's range, which leaves room for the still map's, into one in the range of the
        /// cascade's box alone, where shadows fade out.
        Vec2 DepthFade{1, 0};
    };

    /// Where a cascade lies as the sun sees it, in whole texels, and how far its box may be from the viewer.
    struct Placing {
        Quat IntoSun;
        float TexelSize = 0;
        /// The middle of the cascade, and the point under the viewer.
        glm::ivec3 Center;
        glm::ivec3 Viewer;
        /// How far the cascade's box may lie from the viewer's point towards or away from the sun, in texels.
        int Depth = 0;
    };

    /// The still casters of one cascade, over a square of `Size` texels around `Center`.
    struct Still {
        gl::Texture Depth;
        gl::Object Frame{gl::Kind::FrameBuffer};
        glm::ivec3 Center;
        int Size = 0;
        bool Drawn = false;
    };

    /// What the still maps were drawn for; any change draws them again.
    struct StillScene {
        bool operator==(const StillScene&) const = default;

        const Batcher* Source = nullptr;
        unsigned Version = 0;
        Vec3 ToSun;
        int Resolution = 0;
        int Cascades = 0;
        float Distance = 0;
        std::uint32_t Mask = 0;
    };

    void Resize(int newResolution, int newCascadeCount);
    Placing Place(const View& view, Vec3 toSun, float distance) const;
    /// The projection of a square of `size` texels around `center`, with the depth range that `placing` allows.
    Mat4 Box(const Placing& placing, glm::ivec3 center, int size) const;
    Vec2 DepthFade(const Placing& placing, int centerZ) const;
    /// The still map's side for a cascade; 0 when it would be too large to keep.
    int StillSize() const;
    /// A cascade's distance in its own texels.
    float TexelsAcross() const;
    /// Whether the cascade's square lies inside the still map drawn before.
    static bool Covers(const Still& kept, const Placing& placing, int resolution);
    void DrawStill(Still& kept, const Placing& placing, int size, Batcher& batcher,
                   std::span<Batcher::Batch* const> batches, const View& view, DrawCounts& counts);
    /// Drawn into the still maps: what has kept still and is seen from any distance.
    static bool IsStill(const Batcher::Batch& batch);

    gl::Program program{"Shadow"};
    gl::Program instanced{"Shadow", "#define INSTANCED\n"};
    gl::Texture depth;
    gl::Object frame{gl::Kind::FrameBuffer};
    int resolution = 0;
    int cascadeCount = 0;
    /// The wide one first.
    std::array<Cascade, 2> cascades;

    bool keepsStill;
    int maxTextureSize = 0;
    StillScene stillScene;
    std::array<Still, 2> still;
};

} // namespace engine
