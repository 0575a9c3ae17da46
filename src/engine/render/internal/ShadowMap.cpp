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

bool Casts(const Batcher::Batch& batch, const View& view) {
    const Batcher::Key& key = batch.Key;
    if (key.Shadows == ShadowCasting::Off || key.Material->Blend != Blending::Opaque) return false;
    if (batch.Bounds.DistanceTo(view.Position) > key.MaxDistance) return false;
    return key.Shadows == ShadowCasting::Only || view.Mask.Contains(key.Layer);
}

} // namespace

void ShadowMap::Draw(Batcher& batcher, std::span<Batcher::Batch* const> batches, const View& view, Vec3 toSun,
                     const GraphicsSettings& settings, DrawCounts& counts) {
    const std::size_t level = std::min(static_cast<std::size_t>(settings.ShadowResolution), Resolutions.size() - 1);
    glBindFramebuffer(GL_FRAMEBUFFER, frame.Id());
    Resize(Resolutions[level], settings.ShadowCascades > 1 ? 2 : 1);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.2f, 2);
    program.Use();
    // Nothing beyond the far corners of the wide cascade receives a shadow.
    View receivers = view;
    receivers.Far = std::clamp(settings.ShadowDistance * (Lead + (1 - Lead) * std::numbers::sqrt2_v<float>),
                               view.Near * 2, std::max(view.Far, view.Near * 2));
    ShadowedView viewer{Frustum(receivers.Matrix()), toSun};
    viewer.Ground = std::numeric_limits<float>::max();
    for (const Batcher::Batch* batch : batches) viewer.Ground = std::min(viewer.Ground, batch->Bounds.Min.y);
    for (int i = 0; i < cascadeCount; ++i) {
        cascades[i] = Fit(view, toSun, settings.ShadowDistance * (i == 0 ? 1 : NearShare));
        glViewport(i * resolution, 0, resolution, resolution);
        program.Set("viewProjection", cascades[i].Matrix);
        const Frustum frustum(cascades[i].Matrix);
        for (Batcher::Batch* batch : batches) {
            if (!Casts(*batch, view) || !frustum.Touches(batch->Bounds) || !viewer.Reaches(batch->Bounds)) continue;
            batcher.Draw(*batch, frustum, counts, &viewer);
        }
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
}

void ShadowMap::Apply(const gl::Program& surface) const {
    depth.Bind(TextureUnit);
    glActiveTexture(GL_TEXTURE0);
    surface.Set("shadowMap", TextureUnit);
    surface.Set("wideShadow", cascades[0].Matrix);
    surface.Set("nearShadow", cascades[1].Matrix);
    surface.Set("shadowOffsets", Vec2(cascades[0].TexelSize, cascades[1].TexelSize) * NormalOffset);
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

ShadowMap::Cascade ShadowMap::Fit(const View& view, Vec3 toSun, float distance) const {
    const float radius = distance * (1 - Lead);
    const float texel = 2 * radius / static_cast<float>(resolution);
    const Quat intoSun = glm::conjugate(Facing(-toSun, std::abs(toSun.y) > 0.99f ? Axis::Forward : Axis::Up));
    // Moving by whole texels keeps the edges of shadows from crawling.
    const Vec3 center = glm::round(intoSun * (view.Position + view.Through({}) * distance * Lead) / texel) * texel;
    const Mat4 box = glm::orthoLH_NO(-radius, radius, -radius, radius, -radius - CasterReach, 2 * radius);
    return {box * Compose(-center, intoSun, Vec3(1)), texel};
}

} // namespace engine
