#pragma once

#include "engine/render/internal/Gl.h"
#include "engine/ui/Geometry.h"
#include "engine/ui/internal/Fonts.h"

#include <map>

namespace engine {

/// One texture with every glyph drawn lately, packed on shelves.
class GlyphAtlas {
public:
    struct Entry {
        /// In ems from the pen.
        Box2 Place;
        Box2 Uv;
    };

    GlyphAtlas();

    /// The glyph as it is best kept for showing at that many pixels an em. Null when the atlas is full.
    const Entry* Find(Font& font, char32_t code, float pixelsPerEm);
    void Clear();

    const gl::Texture& Texture() const { return texture; }

private:
    std::optional<glm::ivec2> Reserve(glm::ivec2 size);

    gl::Texture texture;
    std::map<std::tuple<char32_t, int, const Font*>, Entry> entries;
    glm::ivec2 cursor{0};
    int shelfHeight = 0;
};

} // namespace engine
