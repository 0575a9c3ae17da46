/*
 * Finds typefaces through fontconfig and opens them with SDL_ttf, to measure text in ems and to
 * render single glyphs. `Fonts::For` picks a `Font` for a character, and that font opens its file
 * on first use through `Opened`. Advances and kernings are remembered per font, while rendered
 * glyphs are not. Measuring and drawing use separate faces, because drawing changes the size of
 * its face. Icon names are looked up in a table read from a style sheet.
 */
#include "engine/ui/internal/Fonts.h"

#include "core/Files.h"
#include "core/Log.h"
#include "core/Text.h"
#include "engine/platform/Platform.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <charconv>

namespace engine {
namespace {

/// Large, because SDL_ttf measures in whole pixels.
constexpr int MeasuringSize = 512;
constexpr const char* IconStyleSheet = "/usr/share/fonts-materialdesignicons-webfont/css/materialdesignicons.css";

using Face = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;
using Pattern = std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)>;
using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

struct FontFile {
    std::string Path;
    int Index = 0;
};

// Fontconfig needs both substitutions before a match. The match is the closest font it knows,
// which need not be the family asked for. On failure the path is empty.
FontFile Locate(const std::string& name) {
    static const std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config(FcInitLoadConfigAndFonts(),
                                                                              &FcConfigDestroy);
    const Pattern wanted(FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str())), &FcPatternDestroy);
    FcConfigSubstitute(config.get(), wanted.get(), FcMatchPattern);
    FcDefaultSubstitute(wanted.get());
    FcResult result{};
    const Pattern match(FcFontMatch(config.get(), wanted.get(), &result), &FcPatternDestroy);
    FcChar8* path = nullptr;
    if (!match || FcPatternGetString(match.get(), FC_FILE, 0, &path) != FcResultMatch) return {};
    // The path belongs to `match`, so it is copied before the pattern is destroyed.
    FontFile file{reinterpret_cast<const char*>(path)};
    // One file can hold several faces. The index stays 0 when the pattern names none.
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &file.Index);
    return file;
}

Face OpenFace(const FontFile& file) {
    Face face(TTF_OpenFontIndex(file.Path.c_str(), MeasuringSize, file.Index), &TTF_CloseFont);
    // Hinting would fit outlines to the pixel grid, and widths would no longer scale evenly from
    // the measuring size to others.
    if (face) TTF_SetFontHinting(face.get(), TTF_HINTING_NONE);
    return face;
}

/// Keeps only the inked part of a rendered glyph, whose pen is at that pixel.
GlyphImage Crop(const SDL_Surface& surface, glm::ivec2 pen) {
    const auto alphaAt = [&](int x, int y) {
        // `pitch` counts bytes and may include padding at the end of a row, so the row is found in
        // bytes before it is read as 32-bit pixels.
        const auto* row = static_cast<const std::uint8_t*>(surface.pixels) + y * surface.pitch;
        return static_cast<std::uint8_t>(reinterpret_cast<const std::uint32_t*>(row)[x] >> 24);
    };
    // The bounds start inside out, so the first inked pixel sets both. A blank glyph leaves them
    // so: its size is clamped to 0 and the copy loop does not run.
    glm::ivec2 low(surface.w, surface.h);
    glm::ivec2 high(0);
    for (int y = 0; y < surface.h; ++y) {
        for (int x = 0; x < surface.w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            low = glm::min(low, {x, y});
            high = glm::max(high, {x + 1, y + 1});
        }
    }
    // Rows count down but the offset counts up. With the baseline at row 40 and the last ink in
    // row 44, `high.y` is 45 and the offset is -5.
    GlyphImage image{glm::max(high - low, 0), {low.x - pen.x, pen.y - high.y}};
    for (int y = low.y; y < high.y; ++y)
        for (int x = low.x; x < high.x; ++x) image.Pixels.push_back(alphaAt(x, y));
    return image;
}

/// Han characters are drawn differently in each country.
std::string EastAsianFamily() {
    const std::string language = Platform::SystemLanguage();
    return language == "ja" ? "Noto Sans CJK JP" : language == "ko" ? "Noto Sans CJK KR" : "Noto Sans CJK SC";
}

/// Reads rules such as `.mdi-cart:before { content: "\F110"; }`.
std::unordered_map<std::string, char32_t> ReadIconNames() {
    constexpr std::string_view Prefix = ".mdi-";
    std::unordered_map<std::string, char32_t> codes;
    const std::string sheet = Files::Read(IconStyleSheet).value_or("");
    for (const std::string& rule : Split(sheet, '}')) {
        const std::size_t name = rule.find(Prefix);
        // Searching from `npos` finds nothing, so a rule that lacks any of the three parts is
        // caught by the single check on `escape`.
        const std::size_t nameEnd = rule.find(":before", name);
        const std::size_t escape = rule.find('\\', nameEnd);
        if (escape == std::string::npos) continue;
        unsigned code = 0;
        // Parsing stops at the first character that is not a hexadecimal digit, here the closing
        // quote.
        std::from_chars(rule.data() + escape + 1, rule.data() + rule.size(), code, 16);
        codes[rule.substr(name + Prefix.size(), nameEnd - name - Prefix.size())] = code;
    }
    return codes;
}

} // namespace

struct Font::Faces {
    struct Library {
        Library() { TTF_Init(); }
        ~Library() { TTF_Quit(); }
    };

    // Must stay the first member: members are destroyed in reverse order, so both faces close
    // before `TTF_Quit`. SDL_ttf counts its initialisations, so each font can hold its own.
    Library InUse;
    FontFile File;
    Face Measuring{nullptr, &TTF_CloseFont};
    Face Drawing{nullptr, &TTF_CloseFont};
};

Font::Font(std::string pattern) : pattern(std::move(pattern)) {}

// Defined here because `Faces` is an incomplete type in the header, and the `unique_ptr` needs the
// full type to delete it.
Font::~Font() = default;

Font::Faces& Font::Opened() {
    if (faces) return *faces;
    // Stored before the opening is tried, so a failure is logged once and later calls return the
    // same faces without trying again.
    faces = std::make_unique<Faces>();
    faces->File = Locate(pattern);
    faces->Measuring = OpenFace(faces->File);
    if (!faces->Measuring) Log::Error("Cannot open the font \"{}\": {}", pattern, TTF_GetError());
    return *faces;
}

bool Font::Has(char32_t character) {
    TTF_Font* face = Opened().Measuring.get();
    return face && TTF_GlyphIsProvided32(face, character);
}

float Font::WidthOf(std::u32string_view characters) {
    int width = 0;
    if (TTF_Font* face = Opened().Measuring.get())
        TTF_SizeUTF8(face, FromCodePoints(characters).c_str(), &width, nullptr);
    // The face is open at 512 pixels per em, so 256 pixels become 0.5.
    return static_cast<float>(width) / MeasuringSize;
}

float Font::Advance(char32_t character) {
    // A new entry starts at 0 and keeps that when the face cannot be opened.
    const auto [known, isNew] = advances.try_emplace(character);
    int advance = 0;
    if (isNew && Opened().Measuring) {
        TTF_GlyphMetrics32(faces->Measuring.get(), character, nullptr, nullptr, nullptr, nullptr, &advance);
        known->second = static_cast<float>(advance) / MeasuringSize;
    }
    return known->second;
}

float Font::Kerning(char32_t first, char32_t second) {
    // The pair is shaped between blanks, which take up any overhang. A large difference is a ligature, not kerning.
    constexpr float LargestKerning = 0.15f;
    // The first character fills the upper 32 bits, so the same two characters in the other order
    // have their own entry.
    const auto [known, isNew] = kernings.try_emplace(std::uint64_t{first} << 32 | second);
    if (isNew) {
        // With advances of 0.6 each and a blank of 0.25, the parts add up to 1.7. A measured 1.62
        // gives a kerning of -0.08, while 1.4 differs by 0.3 and counts as 0.
        const float apart = Advance(first) + Advance(second) + 2 * Advance(U' ');
        const float difference = WidthOf(std::u32string{U' ', first, second, U' '}) - apart;
        known->second = std::abs(difference) < LargestKerning ? difference : 0;
    }
    return known->second;
}

GlyphImage Font::Render(char32_t character, int pixelsPerEm) {
    if (!Opened().Drawing) faces->Drawing = OpenFace(faces->File);
    TTF_Font* face = faces->Drawing.get();
    if (!face || TTF_SetFontSize(face, pixelsPerEm) != 0) return {};
    int left = 0;
    int top = 0;
    TTF_GlyphMetrics32(face, character, &left, nullptr, nullptr, &top, nullptr);
    const Surface surface(TTF_RenderGlyph32_Blended(face, character, {255, 255, 255, 255}), &SDL_FreeSurface);
    // Works out where the pen lies in the surface. A glyph that starts 3 pixels left of the pen
    // puts it at x = 3, and one that rises above the ascent pushes the baseline further down.
    return surface ? Crop(*surface, {std::max(0, -left), std::max(top, TTF_FontAscent(face))}) : GlyphImage();
}

Font& Fonts::For(char32_t character, bool bold) {
    // ASCII always stays in the Latin face, without a lookup. Whatever that face lacks goes to the
    // East Asian one, which is not asked whether it has the character.
    if (character < 0x80 || latin[bold].Has(character)) return latin[bold];
    if (!eastAsian[bold]) eastAsian[bold] = std::make_unique<Font>(EastAsianFamily() + (bold ? ":bold" : ":regular"));
    return *eastAsian[bold];
}

char32_t Fonts::IconCode(const std::string& name) {
    // The style sheet is read on the first call and kept for the rest of the run.
    static const auto codes = ReadIconNames();
    const auto found = codes.find(name);
    return found == codes.end() ? 0 : found->second;
}

} // namespace engine
