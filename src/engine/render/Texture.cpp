/*
 * Paints repeating patterns from a recipe and keeps the result as a texture on the graphics card.
 * Paint asks SampleAt for a shade and a distance to the nearest joint at each pixel, then mixes
 * the ramp of colours with the joint's colour and darkens it with grain. Noise and hashes take the
 * feature count as their period, which lets opposite edges meet.
 */
#include "engine/render/Texture.h"

#include "engine/render/internal/Gl.h"
#include "engine/render/internal/Noise.h"
#include "engine/render/internal/Ramp.h"

namespace engine {
namespace {

constexpr int Resolution = 256;
// The message in Finish repeats this number. At Resolution 256 the finest pattern still has one
// texel for each feature.
constexpr float MaxCount = 256;
// Far beyond any joint's width, so that patterns without joints show none.
constexpr float NoJoint = 1e6f;

/// One place of a pattern.
struct Sample {
    /// Where in the texture's colours it lies, from 0 to 1.
    float Shade = 0;
    /// Metres to the middle of the nearest joint.
    float ToJoint = NoJoint;
};

/// Rectangles in rows, each row shifted by `shift` rectangles.
Sample Blocks(const Texture& texture, Vec2 point, float shift) {
    point.x += shift;
    // The distance to the nearest edge, first in blocks, then in metres: a fraction of 0.1 or 0.9
    // with Size 2 and Count 4 gives 0.1 * 2 / 4 = 0.05.
    const Vec2 inside = (0.5f - glm::abs(glm::fract(point) - 0.5f)) * texture.Size / texture.Count;
    return {Noise::Hash(glm::ivec2(glm::floor(point)), glm::ivec2(texture.Count), texture.Seed),
            std::min(inside.x, inside.y)};
}

/// The stones around scattered points.
Sample Cells(const Texture& texture, Vec2 point) {
    const glm::ivec2 period(texture.Count);
    float nearest = NoJoint, second = NoJoint, shade = 0;
    for (int neighbour = 0; neighbour < 9; ++neighbour) {
        const glm::ivec2 cell = glm::ivec2(glm::floor(point)) + glm::ivec2(neighbour % 3 - 1, neighbour / 3 - 1);
        const Vec2 offset(Noise::Hash(cell, period, texture.Seed + 1), Noise::Hash(cell, period, texture.Seed + 2));
        const float distance = glm::distance(point, Vec2(cell) + 0.15f + offset * 0.7f);
        // Must come before nearest is updated, since a new nearest point pushes the old one into
        // second place: from 0.5 and 0.9, a distance of 0.3 leaves 0.3 and 0.5.
        second = std::min(second, std::max(nearest, distance));
        if (distance < nearest) shade = Noise::Hash(cell, period, texture.Seed);
        nearest = std::min(nearest, distance);
    }
    // Both distances are equal on the border between two stones, so half their difference is 0
    // there and grows towards the middle of the stone.
    return {shade, (second - nearest) / 2 * texture.Size / texture.Count.x};
}

Sample SampleAt(const Texture& texture, Vec2 uv) {
    const Vec2 point = uv * texture.Count;
    const glm::ivec2 period(texture.Count), cell(glm::floor(point));
    const auto noise = [&] { return Noise::Layered(point, period, texture.Seed); };
    // The period is multiplied along with the point, so that the finer streaks still repeat at the
    // texture's edge.
    const auto streaks = [&](glm::ivec2 density) {
        return Noise::Smooth(point * Vec2(density), period * density, texture.Seed + 5);
    };
    switch (texture.Pattern) {
    case TexturePattern::Noise: return {glm::smoothstep(0.15f, 0.85f, noise())};
    case TexturePattern::Planks: {
        const Sample plank = Blocks(texture, point, Noise::Hash(cell.y, 0, texture.Seed));
        return {plank.Shade * 0.65f + streaks({4, 7}) * 0.35f, plank.ToJoint};
    }
    case TexturePattern::Brick: return Blocks(texture, point, cell.y % 2 ? 0.5f : 0);
    case TexturePattern::Tile: return Blocks(texture, point, 0);
    case TexturePattern::Checker: return {static_cast<float>((cell.x + cell.y) % 2)};
    case TexturePattern::Stripes: return {glm::smoothstep(0.22f, 0.28f, std::abs(glm::fract(point.x) - 0.5f))};
    case TexturePattern::Cells: return Cells(texture, point);
    case TexturePattern::Blotches: {
        const auto shades = static_cast<float>(texture.Colors.size());
        // Steps to whole colours instead of blending them: with three colours, noise of 0.5 gives
        // floor(1.5) / 2 = 0.5, the middle one. The maximum avoids a division by zero for a single
        // colour.
        return {std::floor(InverseLerp(0.25f, 0.75f, noise()) * shades) / std::max(shades - 1, 1.0f)};
    }
    case TexturePattern::Grass: return {noise() * 0.6f + streaks({20, 12}) * 0.4f};
    // Bright only where the noise is near 0.5, which draws thin lines: 0.5 gives 1, but 0.6 gives
    // about 0.11.
    case TexturePattern::Waves: return {std::pow(1 - std::abs(noise() * 2 - 1), 10.0f)};
    case TexturePattern::Gradient: return {1 - uv.y};
    case TexturePattern::Radial: return {glm::length(uv - 0.5f) * 2};
    }
    return {};
}

} // namespace

REGISTER_ASSET(Texture);

void Texture::Describe(TypeInfo<Texture>& type) {
    type.Field("Pattern", &Texture::Pattern)
        .Field("Colors", &Texture::Colors)
        .Field("Joint", &Texture::Joint)
        .Field("JointWidth", &Texture::JointWidth)
        .Field("Size", &Texture::Size)
        .Field("Count", &Texture::Count)
        .Field("Grain", &Texture::Grain)
        .Field("Seed", &Texture::Seed);
}

void Texture::Finish() const {
    if (Size <= 0) throw ContentError("Size: must be above 0");
    // Fractions change under floor and numbers out of range under clamp, so either makes the two
    // sides differ. The patterns divide by Count and use it as a whole period.
    if (Count != glm::clamp(glm::floor(Count), 1.0f, MaxCount))
        throw ContentError("Count: expected whole numbers from 1 to 256");
}

Bitmap Texture::Paint(glm::ivec2 size) const {
    Bitmap bitmap(size);
    const float halfPixel = Size / static_cast<float>(size.x) / 2;
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            const Sample sample = SampleAt(*this, (Vec2(x, y) + 0.5f) / Vec2(size));
            // ToJoint is measured from the joint's middle, hence half the width. The edge is
            // softened over one pixel: Size 2 at 256 pixels and a width of 0.02 blend from about
            // 0.006 to 0.014 metres.
            const float cover = InverseLerp(JointWidth / 2 - halfPixel, JointWidth / 2 + halfPixel, sample.ToJoint);
            const Color color = Lerp(Joint, Ramp(Colors, sample.Shade), cover);
            // Grain darkens the colour only; the alpha is put back afterwards.
            bitmap.At(x, y) = ToRgba(ToVector((color * (1 - Grain * Noise::Hash(x, y, Seed))).WithAlpha(color.A)));
        }
    }
    return bitmap;
}

const gl::Texture& Texture::Uploaded() const {
    // Painted again only when the texture on the card is gone; a changed recipe alone does not
    // repaint it.
    if (!uploaded || !uploaded->IsAlive())
        uploaded = std::make_shared<gl::Texture>(Paint(glm::ivec2(Resolution)), GL_REPEAT);
    return *uploaded;
}

} // namespace engine
