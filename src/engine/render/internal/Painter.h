#pragma once

#include "engine/render/internal/Lighting.h"
#include "engine/render/internal/ShadowMap.h"
#include "engine/render/internal/Target.h"

namespace engine {

/// What there is to draw.
struct Stage {
    Batcher& Models;
    std::span<Batcher::Batch* const> Batches;
    const Lighting& Light;
    const GraphicsSettings& Settings;
};

/// Draws a stage's shadows, models and sky from one view.
class Painter {
public:
    Painter();

    /// Forgets the shadows, and starts the counts afresh.
    void BeginFrame();

    /// Draws the shadows around a view, if the stage has any. Later views of the frame receive them too.
    void CastShadows(const Stage& stage, const View& view, ShadowMap& map);
    bool HasShadows() const { return shadows != nullptr; }

    /// Draws over the bound frame buffer's colours, with a cleared depth.
    void Draw(const Stage& stage, const View& view, bool withSky);

    /// Builds the programs that a sunlit scene needs with these settings, and draws with each, since drivers finish
    /// compiling only then.
    void WarmUp(const GraphicsSettings& settings);

    DrawCounts Counts;

private:
    static constexpr int MaxLamps = 4;

    /// Picks one compiled form of the surface shader: each pixel pays only for what it needs.
    struct Variant {
        auto operator<=>(const Variant&) const = default; // NOLINT(modernize-use-nullptr): the compiler's own "!= 0"

        bool Textured = false;
        bool Glossy = false;
        int ShadowTaps = 0;
        int Cascades = 1;
        int PixelLamps = 0;
        /// For parts drawn once for every model that wears them.
        bool Instanced = false;
    };

    struct Surface {
        gl::Program Program;
        /// The pass whose view and light it was last given.
        unsigned Pass = 0;
    };

    struct Lamps {
        std::array<Vec4, MaxLamps> Places;
        std::array<Vec4, MaxLamps> Colors;
        int Count = 0;
    };

    struct Queued {
        bool operator<(const Queued& other) const { return Order < other.Order; }

        float Order;
        /// From the viewer to the nearest point of its bounds.
        float Distance;
        Batcher::Batch* Batch;
    };
    using Queue = std::vector<Queued>;

    void Sort(const Stage& stage, const View& view);
    Lamps LampsOn(const Bounds& bounds) const;
    Surface& SurfaceFor(const Variant& variant);
    void DrawBatch(const Stage& stage, const View& view, const Queued& queued);
    /// Binds what the last batch did not: the driver looks its whole state over again after any change.
    void Use(const gl::Program& program);
    void Cull(bool on);
    void ApplyPass(const gl::Program& program, const Lighting& light, const View& view) const;
    void ApplyMaterial(const gl::Program& program, const Material& material, const GraphicsSettings& settings);
    void DrawSky(const Lighting& light, const View& view);

    std::map<Variant, Surface> surfaces;
    gl::Program sky{"Sky"};
    gl::VertexArray noVertices;
    float maxAnisotropy = 1;

    const ShadowMap* shadows = nullptr;
    unsigned pass = 0;
    Frustum seen{Mat4(1)};
    /// What the last batch left bound; reset at each view, since others may have bound anything in between.
    const gl::Program* inUse = nullptr;
    GLuint textureBound = 0;
    int culling = -1;
    Queue opaque;
    Queue blended;
    /// Those in view, the nearest first.
    std::vector<Lighting::Lamp> lamps;
};

/// The factor and offset that turn a depth into the amount of fog.
Vec2 FogLine(const Atmosphere& air);

/// Premultiplied blending with no culling, scissoring or depth writes: the state for effects and canvases.
void UseBlendedState(bool depthTest);

} // namespace engine
