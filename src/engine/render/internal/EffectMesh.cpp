/*
 * Draws effects as textured strips that are rebuilt on the CPU for each view. Draw stores the view
 * and the light, sorts the effects and lets each one build itself through AddSprite and
 * AddRibbonPoint, which both end in AddPair. The shared vertex and index lists then go out in a
 * single call. The sprite shapes are computed once, in the constructor, into one texture.
 */
#include "engine/render/internal/EffectMesh.h"

#include "engine/render/internal/Noise.h"
#include "engine/render/internal/Painter.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int SpritePixels = 64;
/// The sprites lie in one row.
constexpr int SpriteCells = 8;

/// The point runs from -1 to 1.
float Coverage(Sprite sprite, Vec2 point) {
    const float radius = glm::length(point);
    const auto within = [](float edge, float softness, float value) {
        return 1 - glm::smoothstep(edge - softness, edge, value);
    };
    switch (sprite) {
    case Sprite::Soft: return std::pow(within(0.97f, 0.97f, radius), 1.4f);
    case Sprite::Disc: return within(0.95f, 0.15f, radius);
    case Sprite::Square: return within(0.95f, 0.06f, std::max(std::abs(point.x), std::abs(point.y)));
    case Sprite::Star:
        return within(1.05f, 0.3f, std::sqrt(std::abs(point.x)) + std::sqrt(std::abs(point.y))) *
               within(0.97f, 0.1f, radius);
    case Sprite::Ring: return within(0.17f, 0.15f, std::abs(radius - 0.78f));
    case Sprite::Puff: return within(0.97f, 0.4f, radius + 0.3f * Noise::Smooth(point * 2.6f, glm::ivec2(16), 3));
    }
    return 0;
}

Bitmap PaintSprites() {
    Bitmap bitmap({SpritePixels * SpriteCells, SpritePixels});
    for (int y = 0; y < bitmap.Size().y; ++y) {
        for (int x = 0; x < bitmap.Size().x; ++x) {
            // Samples at pixel centres, so a cell runs from -0.984 to 0.984. The sprite's number
            // picks its cell, and coverage fills all four channels, which makes the texture
            // premultiplied white.
            const Vec2 point = (Vec2(x % SpritePixels, y) + 0.5f) * (2.0f / SpritePixels) - 1.0f;
            bitmap.At(x, y) = ToRgba(Vec4(Coverage(static_cast<Sprite>(x / SpritePixels), point)));
        }
    }
    return bitmap;
}

} // namespace

// Making the texture leaves it bound, which the parameter call relies on. At level 3 a sprite is
// still 8 pixels wide.
EffectMesh::EffectMesh() : sprites(PaintSprites(), GL_CLAMP_TO_EDGE) {
    // Smaller levels would blend neighbouring sprites.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 3);
    layout.Attribute(0, vertexBuffer, 3, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Position));
    layout.Attribute(1, vertexBuffer, 2, GL_FLOAT, sizeof(Vertex), offsetof(Vertex, Uv));
    layout.Attribute(2, vertexBuffer, 4, GL_UNSIGNED_BYTE, sizeof(Vertex), offsetof(Vertex, Color));
}

void EffectMesh::Draw(std::span<Effect* const> effects, const View& seenFrom, const Lighting& lighting,
                      DrawCounts& counts) {
    view = seenFrom;
    light = glm::min(ToRgb(lighting.Air.AmbientSky) + lighting.SunColor * 0.7f, 1.0f);
    sorted.clear();
    for (const Effect* effect : effects)
        if (view.Mask.Contains(effect->Object().Layer()))
            sorted.emplace_back(-glm::distance(effect->GetTransform().Position(), view.Position), effect);
    // Negative distances put the farthest first: -10 sorts before -2. Blending needs that order.
    std::sort(sorted.begin(), sorted.end());
    vertices.clear();
    indices.clear();
    for (const auto& [distance, effect] : sorted) effect->Build(*this);
    if (indices.empty()) return;

    program.Use();
    program.Set("viewProjection", view.Matrix());
    program.Set("fogLine", FogLine(lighting.Air));
    sprites.Bind();
    layout.Bind();
    vertexBuffer.Upload(GL_ARRAY_BUFFER, vertices);
    indexBuffer.Upload(GL_ELEMENT_ARRAY_BUFFER, indices);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices.size()), GL_UNSIGNED_INT, nullptr);
    ++counts.Draws;
    counts.Triangles += static_cast<int>(indices.size() / 3);
}

void EffectMesh::AddSprite(const Patch& patch, float degrees, Vec3 stretch) {
    const Vec3 forward = view.Rotation * Axis::Forward;
    const Vec3 drawnOut = ProjectOnPlane(stretch, Normalized(patch.Position - view.Position));
    Vec3 up = Normalized(drawnOut);
    if (up == Vec3()) up = view.Rotation * Vec3(std::sin(Radians(degrees)), std::cos(Radians(degrees)), 0);
    const Vec3 side = Normalized(glm::cross(up, forward)) * patch.Size * 0.5f;
    // The length is the size plus the visible part of the stretch, and the width stays the size:
    // size 2 drawn out by 3 across the view is 5 long and 2 wide. A stretch of zero falls back on
    // the angle.
    const Vec3 half = (up * patch.Size + drawnOut) * 0.5f;
    AddPair(patch, patch.Position - half, side, 0, false);
    AddPair(patch, patch.Position + half, side, 1, true);
}

void EffectMesh::AddRibbonPoint(const Patch& patch, Vec3 way, bool joined) {
    const Vec3 side = Normalized(glm::cross(way, patch.Position - view.Position)) * patch.Size * 0.5f;
    AddPair(patch, patch.Position, side, 0.5f, joined);
}

void EffectMesh::AddPair(const Patch& patch, Vec3 center, Vec3 side, float v, bool joined) {
    // With premultiplied colours, light that is only added is a colour that covers nothing.
    const Vec3 lit = ToRgb(patch.Color) * Lerp(light, Vec3(1), patch.Glow * 2);
    const Rgba color = ToRgba(Vec4(lit, 1 - patch.Glow) * patch.Color.A);
    const auto cell = static_cast<float>(patch.Sprite);
    const auto first = static_cast<std::uint32_t>(vertices.size());
    vertices.push_back({center - side, {cell / SpriteCells, v}, color});
    vertices.push_back({center + side, {(cell + 1) / SpriteCells, v}, color});
    // Joining reaches back to the two vertices added just before, so the pairs of a strip must
    // follow one another directly. With first = 4 the triangles are 2, 3, 4 and 4, 3, 5.
    if (joined) indices.insert(indices.end(), {first - 2, first - 1, first, first, first - 1, first + 1});
}

} // namespace engine
