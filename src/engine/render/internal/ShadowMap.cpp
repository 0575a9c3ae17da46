/*
 * Draws the depth of shadow casters, as the sun sees them, into one or two square cascades, and
 * gives surface programs what they need to look it up. For each cascade, Draw finds its place,
 * fills its square from a still map or clears it, and then draws the remaining casters on top.
 * Positions are counted in whole texels of the cascade, so that a still map and the cascade copied
 * from it line up exactly. Apply passes on what the last Draw stored, so Draw must come first.
 */
#include "engine/render/internal/ShadowMap.h"

#include <glm/ext/matrix_clip_space.hpp>

#include <algorithm>
#include <numbers>

namespace engine {
namespace {

constexpr std::array Resolutions{512, 1024, 2048, 3072};
/// The share of the shadow distance that the sharp cascade covers.
constexpr float NearShare = 0.3f;
/// A cascade is a square around a point this share of its distance ahead of the viewer.
constexpr float Lead = 0.42f;
/// How far towards the sun things outside the cascade still cast into it, in metres.
constexpr float CasterReach = 120;
/// Surfaces look their shadow up this many texels away from themselves, so that they do not shade themselves.
constexpr float NormalOffset = 1.1f;
/// How far, as a share of a cascade's distance, the viewer walks before the still casters are drawn again.
constexpr float StillMargin = 0.2f;
/// The widest still map kept, in texels; beyond it everything is drawn in every frame.
constexpr int MostStillSize = 4608;

/// Whole texels, kept within an int's range whatever the view.
glm::ivec3 WholeTexels(Vec3 texels) {
    // Converting a float that does not fit an int is undefined. This bound lies far enough inside
    // the range that centres can still be added and subtracted.
    constexpr float Most = 1e8f;
    glm::ivec3 whole;
    for (int axis = 0; axis < 3; ++axis)
        whole[axis] =
            std::isfinite(texels[axis]) ? static_cast<int>(std::clamp(std::round(texels[axis]), -Most, Most)) : 0;
    return whole;
}

// Casters that are too far from the viewer to be drawn cast nothing either. Those that only cast
// do so even when the view's mask leaves out their layer.
bool Casts(const Batcher::Batch& batch, const View& view) {
    const Batcher::Key& key = batch.Key;
    if (key.Shadows == ShadowCasting::Off || key.Material->Blend != Blending::Opaque) return false;
    if (batch.Bounds.DistanceTo(view.Position) > key.MaxDistance) return false;
    return key.Shadows == ShadowCasting::Only || view.Mask.Contains(key.Layer);
}

} // namespace

ShadowMap::ShadowMap(bool keepsStill) : keepsStill(keepsStill) {
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxTextureSize);
}

void ShadowMap::Draw(Batcher& batcher, std::span<Batcher::Batch* const> batches, const View& view, Vec3 toSun,
                     const GraphicsSettings& settings, DrawCounts& counts) {
    const std::size_t level = std::min(static_cast<std::size_t>(settings.ShadowResolution), Resolutions.size() - 1);
    // Bound before Resize, which attaches the new texture to whatever frame buffer is bound.
    glBindFramebuffer(GL_FRAMEBUFFER, frame.Id());
    Resize(Resolutions[level], settings.ShadowCascades > 1 ? 2 : 1);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.2f, 2);
    // Nothing beyond the far corners of the wide cascade receives a shadow.
    View receivers = view;
    // A cascade's corner lies 0.42 + 0.58 * 1.414, about 1.24, shadow distances ahead: a distance
    // of 100 gives a far plane of 124, if the view reaches that far.
    receivers.Far = std::clamp(settings.ShadowDistance * (Lead + (1 - Lead) * std::numbers::sqrt2_v<float>),
                               view.Near * 2, std::max(view.Far, view.Near * 2));
    ShadowedView viewer{Frustum(receivers.Matrix()), toSun};
    viewer.Ground = std::numeric_limits<float>::max();
    for (const Batcher::Batch* batch : batches) viewer.Ground = std::min(viewer.Ground, batch->Bounds.Min.y);

    const StillScene scene{&batcher,     batcher.StillVersion(),  toSun,         resolution,
                           cascadeCount, settings.ShadowDistance, view.Mask.Bits};
    // Stores the new scene and compares the old one, so a single difference makes both still maps
    // stale.
    if (std::exchange(stillScene, scene) != scene)
        for (Still& kept : still) kept.Drawn = false;

    for (int i = 0; i < cascadeCount; ++i) {
        const float distance = settings.ShadowDistance * (i == 0 ? 1 : NearShare);
        const Placing placing = Place(view, toSun, distance);
        Still& kept = still[static_cast<std::size_t>(i)];
        const int stillSize = keepsStill ? StillSize() : 0;
        glm::ivec3 center = placing.Center;
        if (stillSize > 0) {
            if (!kept.Drawn || kept.Size != stillSize || !Covers(kept, placing, resolution)) {
                DrawStill(kept, placing, stillSize, batcher, batches, view, counts);
                // DrawStill leaves the still map's frame bound, and the copy below must write into
                // the cascades.
                glBindFramebuffer(GL_FRAMEBUFFER, frame.Id());
            }
            // The cascade's depths must mean what the still map's do.
            center.z = kept.Center.z;
            // The cascade's lower corner, counted from the still map's. At resolution 2048 the
            // still map is 4238 wide, so a cascade 700 texels right of its centre starts at 700 -
            // 1024 + 2119 = 1795.
            const glm::ivec2 from = glm::ivec2(center) - resolution / 2 - (glm::ivec2(kept.Center) - kept.Size / 2);
            glBindFramebuffer(GL_READ_FRAMEBUFFER, kept.Frame.Id());
            glBlitFramebuffer(from.x, from.y, from.x + resolution, from.y + resolution, i * resolution, 0,
                              (i + 1) * resolution, resolution, GL_DEPTH_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, frame.Id());
        } else {
            // Clearing ignores the viewport, so without the scissor the second cascade would wipe
            // out the first.
            glEnable(GL_SCISSOR_TEST);
            glScissor(i * resolution, 0, resolution, resolution);
            glClear(GL_DEPTH_BUFFER_BIT);
            glDisable(GL_SCISSOR_TEST);
        }
        cascades[static_cast<std::size_t>(i)] = {Box(placing, center, resolution), placing.TexelSize,
                                                 DepthFade(placing, center.z)};
        glViewport(i * resolution, 0, resolution, resolution);
        const Mat4& matrix = cascades[static_cast<std::size_t>(i)].Matrix;
        const Frustum frustum(matrix);
        // Parts drawn once for all take a program of their own.
        for (const bool parts : {false, true}) {
            const gl::Program& drawing = parts ? instanced : program;
            drawing.Use();
            drawing.Set("viewProjection", matrix);
            for (Batcher::Batch* batch : batches) {
                // Each batch is drawn in just one of the two rounds, and still ones are left out
                // when the copy already holds them.
                if ((batch->Key.Section != nullptr) != parts || (stillSize > 0 && IsStill(*batch))) continue;
                if (!Casts(*batch, view) || !frustum.Touches(batch->Bounds) || !viewer.Reaches(batch->Bounds)) continue;
                batcher.Draw(*batch, frustum, counts, &viewer);
            }
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void ShadowMap::DrawStill(Still& kept, const Placing& placing, int size, Batcher& batcher,
                          std::span<Batcher::Batch* const> batches, const View& view, DrawCounts& counts) {
    if (kept.Size != size) {
        kept.Size = size;
        kept.Depth.Bind(TextureUnit);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_SHORT,
                     nullptr);
        glActiveTexture(GL_TEXTURE0);
        glBindFramebuffer(GL_FRAMEBUFFER, kept.Frame.Id());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, kept.Depth.Id(), 0);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, kept.Frame.Id());
    // Centred on the viewer rather than on the cascade, so that turning around does not leave the
    // map.
    kept.Center = placing.Viewer;
    kept.Drawn = true;
    glViewport(0, 0, size, size);
    glClear(GL_DEPTH_BUFFER_BIT);
    const Mat4 box = Box(placing, kept.Center, size);
    program.Use();
    program.Set("viewProjection", box);
    // Every still caster in the square: it serves whichever way the viewer turns.
    const Frustum frustum(box);
    // No test against the viewer's frustum here, unlike in Draw: the map outlives this view.
    for (Batcher::Batch* batch : batches)
        if (IsStill(*batch) && Casts(*batch, view) && frustum.Touches(batch->Bounds))
            batcher.Draw(*batch, frustum, counts);
}

void ShadowMap::Apply(const gl::Program& surface) const {
    depth.Bind(TextureUnit);
    glActiveTexture(GL_TEXTURE0);
    surface.Set("shadowMap", TextureUnit);
    surface.Set("wideShadow", cascades[0].Matrix);
    surface.Set("nearShadow", cascades[1].Matrix);
    surface.Set("shadowOffsets", Vec2(cascades[0].TexelSize, cascades[1].TexelSize) * NormalOffset);
    surface.Set("shadowDepthFade", cascades[0].DepthFade);
    surface.Set("shadowTexel", 1.0f / Vec2(resolution * cascadeCount, resolution));
}

void ShadowMap::Resize(int newResolution, int newCascadeCount) {
    if (resolution == newResolution && cascadeCount == newCascadeCount) return;
    resolution = newResolution;
    cascadeCount = newCascadeCount;
    depth.Bind(TextureUnit);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT16, resolution * cascadeCount, resolution, 0, GL_DEPTH_COMPONENT,
                 GL_UNSIGNED_SHORT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth.Id(), 0);
    glActiveTexture(GL_TEXTURE0);
}

ShadowMap::Placing ShadowMap::Place(const View& view, Vec3 toSun, float distance) const {
    Placing placing;
    // The square's side is 1.16 distances: 100 metres at resolution 2048 give texels of about
    // 0.057 metres.
    placing.TexelSize = 2 * distance * (1 - Lead) / static_cast<float>(resolution);
    // The up direction must not run along the light, so a sun almost overhead takes another one.
    placing.IntoSun = glm::conjugate(Facing(-toSun, std::abs(toSun.y) > 0.99f ? Axis::Forward : Axis::Up));
    // Moving by whole texels keeps the edges of shadows from crawling.
    const auto inTexels = [&](Vec3 point) { return WholeTexels(placing.IntoSun * point / placing.TexelSize); };
    // The centre is 0.42 distances ahead and the square reaches 0.58 each way, so some ground
    // behind the viewer is covered too.
    placing.Center = inTexels(view.Position + view.Through({}) * distance * Lead);
    placing.Viewer = inTexels(view.Position);
    placing.Depth = static_cast<int>(std::ceil((Lead + StillMargin) * TexelsAcross()));
    return placing;
}

Mat4 ShadowMap::Box(const Placing& placing, glm::ivec3 center, int size) const {
    const float texel = placing.TexelSize;
    const float half = static_cast<float>(size / 2) * texel;
    const float radius = static_cast<float>(resolution / 2) * texel;
    const float slack = static_cast<float>(placing.Depth) * texel;
    // The depth range follows the cascade's resolution, not `size`, so a still map and its cascade
    // get equal depths when their centres share a z. The slack at both ends makes room for that
    // shared z to differ from the cascade's own.
    const Mat4 box = glm::orthoLH_NO(-half, half, -half, half, -radius - CasterReach - slack, 2 * radius + slack);
    return box * Compose(-Vec3(center) * texel, placing.IntoSun, Vec3(1));
}

Vec2 ShadowMap::DepthFade(const Placing& placing, int centerZ) const {
    const float texel = placing.TexelSize;
    const float radius = static_cast<float>(resolution / 2) * texel;
    const float slack = static_cast<float>(placing.Depth) * texel;
    const float range = 3 * radius + CasterReach;
    // Maps a depth from -1 to 1 in the widened range onto the cascade's own. With equal centres
    // the offset comes to 0 and depths are only stretched about the middle; otherwise it also
    // makes up for the shift between them.
    const float scale = (range + 2 * slack) / range;
    return {scale, 2 * (static_cast<float>(centerZ - placing.Center.z) * texel - slack) / range + scale - 1};
}

float ShadowMap::TexelsAcross() const {
    return static_cast<float>(resolution) / (2 * (1 - Lead));
}

int ShadowMap::StillSize() const {
    // Wide enough for the cascade whichever way the viewer looks, and for a walk of the margin.
    const int size = 2 * static_cast<int>(std::ceil((1 + StillMargin) * TexelsAcross()));
    return size <= std::min(MostStillSize, maxTextureSize) ? size : 0;
}

bool ShadowMap::Covers(const Still& kept, const Placing& placing, int resolution) {
    // Sideways the whole square must fit inside the map. Along the light the centres may differ by
    // the slack that Box allows, beyond which the shared range could cut off casters.
    const glm::ivec3 off = glm::abs(placing.Center - kept.Center);
    return std::max(off.x, off.y) + resolution / 2 <= kept.Size / 2 && off.z <= placing.Depth;
}

bool ShadowMap::IsStill(const Batcher::Batch& batch) {
    // A limited drawing distance would make casting depend on where the viewer stands, which a
    // kept map cannot follow. Such batches are drawn in every frame instead.
    return !batch.Key.Moving && batch.Key.MaxDistance == std::numeric_limits<float>::max();
}

} // namespace engine
