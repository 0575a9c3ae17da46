/*
 * Renders glyphs on demand and packs them into one texture. `Find` returns a known entry, or
 * renders the glyph, reserves a place on a shelf and uploads it. Single glyphs are never evicted:
 * once `Reserve` fails, new glyphs get null until `Clear` empties everything, which also ends the
 * life of the entries handed out.
 */
#include "engine/ui/internal/GlyphAtlas.h"

#include <algorithm>

namespace engine {
namespace {

constexpr int AtlasSize = 2048;
constexpr int Padding = 2;

/// Small glyphs are kept at twice their size, so that filtering places them between pixels without blurring them.
/// Sizes come in steps, so that a growing text does not fill the atlas.
int StoredSize(float pixelsPerEm) {
    constexpr float StepsPerDoubling = 4;
    constexpr float DoubledUpTo = 56;
    constexpr float Smallest = 8;
    constexpr float Largest = 256;
    // A size of 20 is doubled to 40, and 100 becomes 112. The next line then rounds to a quarter
    // of a doubling, so 40 is stored as 38.
    const float ideal = Clamp(std::max(pixelsPerEm, 2 * std::min(pixelsPerEm, DoubledUpTo)), Smallest, Largest);
    return RoundToInt(std::exp2(std::round(std::log2(ideal) * StepsPerDoubling) / StepsPerDoubling));
}

} // namespace

GlyphAtlas::GlyphAtlas() {
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_R8, AtlasSize, AtlasSize);
    // Coverage in every channel is premultiplied white.
    for (const GLenum channel : {GL_TEXTURE_SWIZZLE_G, GL_TEXTURE_SWIZZLE_B, GL_TEXTURE_SWIZZLE_A})
        glTexParameteri(GL_TEXTURE_2D, channel, GL_RED);
}

void GlyphAtlas::Clear() {
    // The old pixels may stay in the texture, since each upload covers its whole rectangle, border
    // included.
    entries.clear();
    cursor = {0, 0};
    shelfHeight = 0;
}

std::optional<glm::ivec2> GlyphAtlas::Reserve(glm::ivec2 size) {
    // A glyph that does not fit the rest of the row starts a new shelf, above the tallest glyph of
    // the last one.
    if (cursor.x + size.x > AtlasSize) cursor = {0, cursor.y + std::exchange(shelfHeight, 0)};
    if (cursor.y + size.y > AtlasSize || size.x > AtlasSize) return std::nullopt;
    shelfHeight = std::max(shelfHeight, size.y);
    return std::exchange(cursor, {cursor.x + size.x, cursor.y});
}

const GlyphAtlas::Entry* GlyphAtlas::Find(Font& font, char32_t code, float pixelsPerEm) {
    const int stored = StoredSize(pixelsPerEm);
    const std::tuple key(code, stored, &font);
    if (const auto known = entries.find(key); known != entries.end()) return &known->second;

    const GlyphImage image = font.Render(code, stored);
    const glm::ivec2 size = image.Size + 2 * Padding;
    const std::optional<glm::ivec2> corner = Reserve(size);
    if (!corner) return nullptr;

    std::vector<std::uint8_t> padded(static_cast<std::size_t>(size.x) * size.y);
    // Flips the rows, as the image starts at the top and the texture at the bottom. For 10 rows in
    // a padded 14, row 0 lands in row 11.
    for (int y = 0; y < image.Size.y; ++y)
        std::copy_n(&image.Pixels[y * image.Size.x], image.Size.x,
                    &padded[(size.y - 1 - Padding - y) * size.x + Padding]);
    texture.Bind();
    // Rows are packed without gaps, whereas OpenGL by default expects each to start at a multiple
    // of 4 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, corner->x, corner->y, size.x, size.y, GL_RED, GL_UNSIGNED_BYTE, padded.data());

    // Both boxes cover the ink and one pixel around it, which leaves room for soft edges. The
    // outer pixel of the padding stays unused and keeps neighbours out of the filtering.
    const Box2 place = Box2{image.Offset, image.Offset + image.Size}.Grown(1);
    const Box2 texels = Box2{*corner, *corner + size}.Grown(1 - Padding);
    const auto divided = [](const Box2& box, float by) { return Box2{box.Min / by, box.Max / by}; };
    return &(entries[key] = {divided(place, static_cast<float>(stored)), divided(texels, AtlasSize)});
}

} // namespace engine
