#pragma once

#include "core/Math.h"

#include <array>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

using namespace core;

/// A glyph's coverage, top row first.
struct GlyphImage {
    glm::ivec2 Size{0};
    /// From the pen on the baseline to the bottom left corner.
    glm::ivec2 Offset{0};
    std::vector<std::uint8_t> Pixels;
};

/// One typeface of the system, opened on first use. Lengths are in ems, so that layout is the same at any screen size.
/// A face that is not installed is logged and has no glyphs.
class Font {
public:
    /// Takes a fontconfig pattern, such as "Inter:bold".
    explicit Font(std::string pattern);
    ~Font();

    bool Has(char32_t character);
    float Advance(char32_t character);
    float Kerning(char32_t first, char32_t second);
    GlyphImage Render(char32_t character, int pixelsPerEm);

private:
    struct Faces;
    Faces& Opened();
    float WidthOf(std::u32string_view characters);

    std::string pattern;
    std::unique_ptr<Faces> faces;
    std::unordered_map<char32_t, float> advances;
    std::unordered_map<std::uint64_t, float> kernings;
};

/// The game's typefaces.
class Fonts {
public:
    /// The first face that can show the character.
    Font& For(char32_t character, bool bold);

    Font& Icons() { return icons; }
    /// 0 for an unknown name.
    static char32_t IconCode(const std::string& name);

private:
    // Regular, then bold.
    std::array<Font, 2> latin{Font("Inter:medium"), Font("Inter:bold")};
    std::array<std::unique_ptr<Font>, 2> eastAsian;
    Font icons{"Material Design Icons:fontformat=TrueType"};
};

} // namespace engine
