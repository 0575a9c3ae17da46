#pragma once

#include "engine/ui/Text.h"
#include "engine/ui/internal/Fonts.h"

namespace engine {

/// A text as measured glyphs, and its lines in a given room. It redoes only what has changed.
class TextBlock {
public:
    /// In ems.
    static constexpr float LineHeight = 1.28f;
    static constexpr char32_t Ellipsis = U'…';
    /// Is not shown, and keeps a "<" before it from opening a tag.
    static constexpr char32_t TagBreaker = U'\u200b';

    struct Glyph {
        char32_t Code;
        Font* Face;
        /// In ems, with kerning.
        float Advance;
        std::optional<Color> Tint;
    };

    struct Line {
        std::size_t Begin = 0;
        std::size_t End = 0;
        /// In ems.
        float Width = 0;
        bool EndsInEllipsis = false;
    };

    struct Setting {
        std::optional<Vec2> Room;
        float FontSize = 0;
        bool Overflows = false;
        std::vector<Line> Lines;
    };

    void Update(const std::string& text, const TextStyle& wanted);

    const std::vector<Glyph>& Glyphs() const { return glyphs; }
    /// Of the longest line, unwrapped.
    float NaturalWidth() const { return naturalWidth; }
    float HeightAt(float width);
    const Setting& SetIn(Vec2 room);

private:
    void Shape();
    void Append(char32_t code, bool bold, std::optional<Color> tint);
    bool CanBreakBefore(std::size_t index) const;
    Line LineOf(std::size_t begin, std::size_t end) const;
    bool Break(float width, std::vector<Line>& lines) const;
    void Fit(Setting& setting, Vec2 room) const;
    void Shorten(Line& line, float width) const;

    std::optional<std::string> source;
    TextStyle style;
    std::vector<Glyph> glyphs;
    float naturalWidth = 0;
    Setting measured;
    Setting shown;
};

} // namespace engine
