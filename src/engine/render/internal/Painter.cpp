/*
 * Draws the batches of a stage through OpenGL ES: opaque ones roughly from near to far, then the
 * sky, then blended ones from far to near. BeginFrame comes first, then CastShadows, whose map
 * every Draw uses until the next BeginFrame. Draw sorts what is in view and picks a shader variant
 * for each batch. The program, texture and culling last set are remembered to spare GL calls, so
 * they are reset wherever other code has touched that state.
 */
#include "engine/render/internal/Painter.h"

#include "engine/scene/Time.h"

#include <GLES2/gl2ext.h>
#include <fmt/core.h>

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

constexpr int GlossDetail = 300;
constexpr int PixelLampDetail = 150;
/// Batches lower than this are floors. They hide nothing, so they come after everything else.
constexpr float FloorThickness = 1.1f;
// Added to the sorting distance only: a floor 5 away sorts as 10005, after a wall 300 away.
constexpr float FloorDelay = 1e4f;
/// Beyond this share of the shadow distance a soft shadow's edge spans a pixel or two, so one filtered look-up
/// draws it as well as two.
constexpr float SoftShadowShare = 0.33f;

int ShadowTaps(ShadowQuality quality) {
    return quality == ShadowQuality::Off ? 0 : quality == ShadowQuality::Hard ? 1 : 2;
}

float Anisotropy(AnisotropicMode mode) {
    return mode == AnisotropicMode::Off ? 1 : mode == AnisotropicMode::PerTexture ? 4 : 16;
}

void UseOpaqueState() {
    glDisable(GL_BLEND);
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glFrontFace(GL_CW); // Space is left-handed.
    glActiveTexture(GL_TEXTURE0);
}

} // namespace

// A slope and an offset, so that distance * x + y runs from 0 at the fog's start to 1 at its end.
// A fog from 20 to 120 gives (0.01, -0.2). The lower limit keeps equal ends from dividing by zero.
Vec2 FogLine(const Atmosphere& air) {
    return Vec2(1, -air.FogStart) / std::max(air.FogEnd - air.FogStart, 0.01f);
}

// Colours must arrive already multiplied by their alpha; one with alpha 0 is purely added. Depth
// is tested on request but not written, so blended surfaces don't cut holes in those drawn after
// them.
void UseBlendedState(bool depthTest) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    gl::Enable(GL_DEPTH_TEST, depthTest);
    glActiveTexture(GL_TEXTURE0);
}

Painter::Painter() {
    const auto* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // The limit may only be queried where the extension exists; elsewhere maxAnisotropy keeps its
    // initial value.
    if (extensions && std::strstr(extensions, "GL_EXT_texture_filter_anisotropic"))
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &maxAnisotropy);
}

void Painter::BeginFrame() {
    // Without this, a frame whose CastShadows returns early would be drawn with the map of the
    // frame before.
    shadows = nullptr;
    Counts = {};
}

void Painter::CastShadows(const Stage& stage, const View& view, ShadowMap& map) {
    const GraphicsSettings& settings = stage.Settings;
    if (!stage.Light.SunShadows || settings.Shadows == ShadowQuality::Off || settings.ShadowDistance <= 0) return;
    UseOpaqueState();
    map.Draw(stage.Models, stage.Batches, view, stage.Light.ToSun, settings, Counts);
    // Only the address is kept, so the map has to outlive every Draw of the frame.
    shadows = &map;
}

void Painter::Draw(const Stage& stage, const View& view, bool withSky) {
    // Numbers the pass, so that each surface can tell whether its program already holds this
    // pass's camera and light.
    ++pass;
    Sort(stage, view);
    UseOpaqueState();
    inUse = nullptr;
    textureBound = 0;
    // Matches neither on nor off, so the first Cull of the pass is sure to set it.
    culling = -1;
    glClear(GL_DEPTH_BUFFER_BIT);
    for (const Queued& queued : opaque) DrawBatch(stage, view, queued);
    // After the opaque batches, so that the depth test can reject the sky behind them, and before
    // the blended ones, which need it underneath.
    if (withSky) DrawSky(stage.Light, view);
    UseBlendedState(true);
    // The sky has put its own program in use, and UseBlendedState has just turned culling off, so
    // both records are brought up to date.
    inUse = nullptr;
    culling = 0;
    for (const Queued& queued : blended) DrawBatch(stage, view, queued);
}

// Draws a triangle with each variant, since a driver may put off part of its work until a
// program's first draw. That hitch would otherwise fall in the middle of play.
void Painter::WarmUp(const GraphicsSettings& settings) {
    UseOpaqueState();
    noVertices.Bind();
    const int cascades = settings.Shadows != ShadowQuality::Off && settings.ShadowCascades > 1 ? 2 : 1;
    // Soft shadows are drawn with one look-up far off.
    const int taps = ShadowTaps(settings.Shadows);
    // Soft shadows give 2 and 1. For the other settings both values are the same, and the second
    // round finds its programs already made.
    for (const int shadowTaps : {taps, std::min(taps, 1)}) {
        for (const bool textured : {false, true}) {
            for (const bool glossy : {false, true}) {
                for (const bool instanced : {false, true}) {
                    const gl::Program& program =
                        SurfaceFor({textured, glossy, shadowTaps, cascades, 0, instanced}).Program;
                    program.Use();
                    program.Set("shadowMap", ShadowMap::TextureUnit);
                    glDrawArrays(GL_TRIANGLES, 0, 3);
                }
            }
        }
    }
}

void Painter::Sort(const Stage& stage, const View& view) {
    seen = Frustum(view.Matrix());
    const Frustum& frustum = seen;
    opaque.clear();
    blended.clear();
    for (Batcher::Batch* batch : stage.Batches) {
        const Batcher::Key& key = batch->Key;
        if (key.Shadows == ShadowCasting::Only || !view.Mask.Contains(key.Layer)) continue;
        const float distance = batch->Bounds.DistanceTo(view.Position);
        if (distance > key.MaxDistance || !frustum.Touches(batch->Bounds)) continue;
        // Something low that moves is not taken for a floor.
        const float delay = !key.Moving && batch->Bounds.Size().y < FloorThickness ? FloorDelay : 0;
        // Blended distances are negated, so the same ascending sort puts the farthest first. The
        // true distance is kept beside the sort key, because DrawBatch needs it to choose the
        // shadow's quality.
        if (key.Material->Blend == Blending::Opaque)
            opaque.push_back({distance + delay, distance, batch});
        else
            blended.push_back({-distance, distance, batch});
    }
    for (Queue* queue : {&opaque, &blended}) std::sort(queue->begin(), queue->end());

    lamps.clear();
    for (const Lighting::Lamp& lamp : stage.Light.Lamps)
        if (frustum.Touches({lamp.Position - lamp.Range, lamp.Position + lamp.Range})) lamps.push_back(lamp);
    std::sort(lamps.begin(), lamps.end(), [&](const auto& a, const auto& b) {
        return glm::distance(a.Position, view.Position) < glm::distance(b.Position, view.Position);
    });
}

// Takes the first MaxLamps lamps that reach the box. Sort has ordered them by distance from the
// viewer, so when there are too many, those nearest the viewer win, not those nearest the batch. A
// range of 10 is stored as 0.01, its inverse square.
Painter::Lamps Painter::LampsOn(const Bounds& bounds) const {
    Lamps chosen;
    for (const Lighting::Lamp& lamp : lamps) {
        if (bounds.DistanceTo(lamp.Position) >= lamp.Range) continue;
        chosen.Places[chosen.Count] = Vec4(lamp.Position, 1 / (lamp.Range * lamp.Range));
        chosen.Colors[chosen.Count] = Vec4(lamp.Color, 0);
        if (++chosen.Count == MaxLamps) break;
    }
    return chosen;
}

// Compiles a program the first time its variant is asked for, and finds it again afterwards.
Painter::Surface& Painter::SurfaceFor(const Variant& variant) {
    if (const auto found = surfaces.find(variant); found != surfaces.end()) return found->second;
    const std::string defines = fmt::format("#define TEXTURED {:d}\n#define GLOSSY {:d}\n#define SHADOW_TAPS "
                                            "{}\n#define CASCADES {}\n#define PIXEL_LAMPS {}\n#define INSTANCED "
                                            "{:d}\n{}",
                                            variant.Textured, variant.Glossy, variant.ShadowTaps, variant.Cascades,
                                            variant.PixelLamps, variant.Instanced, gl::ShaderSource("Lamps.glsl"));
    return surfaces.emplace(variant, Surface{gl::Program("Surface", defines)}).first->second;
}

void Painter::DrawBatch(const Stage& stage, const View& view, const Queued& queued) {
    Batcher::Batch& batch = *queued.Batch;
    const Material& material = *batch.Key.Material;
    const GraphicsSettings& settings = stage.Settings;
    // A material with full glow takes neither lamps nor shadows, which also leaves it with the
    // simpler variants.
    const bool lit = material.Glow < 1;
    const Lamps shining = lit ? LampsOn(batch.Bounds) : Lamps();

    Variant variant{material.Texture != nullptr, material.Gloss > 0 && settings.ShaderDetail >= GlossDetail};
    variant.Instanced = batch.Key.Section != nullptr;
    if (lit && shadows && shadows->Reaches(batch.Bounds)) {
        variant.ShadowTaps = ShadowTaps(settings.Shadows);
        // With a shadow distance of 60, batches more than 19.8 away get a single look-up.
        if (queued.Distance > settings.ShadowDistance * SoftShadowShare) variant.ShadowTaps = 1;
        variant.Cascades = shadows->CascadeCount();
    }
    if (settings.ShaderDetail >= PixelLampDetail) variant.PixelLamps = Clamp(settings.PixelLights, 0, shining.Count);
    // Fewer forms to compile: an unused lamp is black.
    if (variant.PixelLamps == MaxLamps - 1) variant.PixelLamps = MaxLamps;

    Surface& surface = SurfaceFor(variant);
    const gl::Program& program = surface.Program;
    Use(program);
    // Uniforms stay with their program, so camera and light are set once per program and pass,
    // however many batches use it.
    if (std::exchange(surface.Pass, pass) != pass) ApplyPass(program, stage.Light, view);
    ApplyMaterial(program, material, settings);
    program.Set("fogLine", material.Fog ? FogLine(stage.Light.Air) : Vec2());
    program.Set("lampCount", shining.Count);
    if (shining.Count > 0) {
        program.Set("lampPlaces", shining.Places);
        program.Set("lampColors", shining.Colors);
    }
    stage.Models.Draw(batch, seen, Counts);
}

void Painter::Use(const gl::Program& program) {
    if (std::exchange(inUse, &program) != &program) program.Use();
}

void Painter::Cull(bool on) {
    if (std::exchange(culling, on) != static_cast<int>(on)) gl::Enable(GL_CULL_FACE, on);
}

void Painter::ApplyPass(const gl::Program& program, const Lighting& light, const View& view) const {
    program.Set("viewProjection", view.Matrix());
    program.Set("eye", view.Position);
    program.Set("toSun", light.ToSun);
    program.Set("sunColor", light.SunColor);
    program.Set("ambientSky", ToRgb(light.Air.AmbientSky));
    program.Set("ambientGround", ToRgb(light.Air.AmbientGround));
    program.Set("fogColor", ToRgb(light.Air.Horizon));
    if (shadows) shadows->Apply(program);
}

void Painter::ApplyMaterial(const gl::Program& program, const Material& material, const GraphicsSettings& settings) {
    Cull(!material.TwoSided);
    program.Set("tint", ToVector(material.Color));
    program.Set("glow", material.Glow);
    program.Set("gloss", material.Gloss);
    // Opaque gives (0, 1), alpha (1, 1) and additive (1, 0). The GL blend function is the same for
    // all blended materials, so the shader has to make the difference.
    program.Set("blending", Vec2(material.Blend != Blending::Opaque, material.Blend != Blending::Additive));
    if (!material.Texture) return;

    const gl::Texture& texture = material.Texture->Uploaded();
    if (std::exchange(textureBound, texture.Id()) != texture.Id()) texture.Bind();
    if (maxAnisotropy > 1) texture.SetAnisotropy(std::min(Anisotropy(settings.Anisotropic), maxAnisotropy));
    // The whole turns are dropped in double precision. As a float, a time of many hours would have
    // too few digits left for the fraction, and the scrolling would jerk.
    const Vec2 scrolled(glm::fract(glm::dvec2(material.Scroll) * Time::Now()));
    program.Set("mapping", Vec4(material.TextureScale / material.Texture->Size, material.TextureOffset + scrolled));
}

void Painter::DrawSky(const Lighting& light, const View& view) {
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    sky.Use();
    // Holds the view's spread and rotation but no position, so moving the camera doesn't shift the
    // sky.
    sky.Set("rays", Compose({}, view.Rotation, Vec3(view.Spread(), 1)));
    sky.Set("zenith", ToRgb(light.Air.Sky));
    sky.Set("horizon", ToRgb(light.Air.Horizon));
    sky.Set("toSun", light.ToSun);
    sky.Set("sunColor", light.SunColor);
    noVertices.Bind();
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++Counts.Draws;
}

} // namespace engine
