/*
 * Turns a tagged string into measured glyphs, then breaks them into lines for a given room,
 * shrinking or cutting the text where the style allows. Update rebuilds the glyphs and must run
 * before the queries, since lines are index ranges into them. HeightAt and SetIn share one fitting
 * routine but keep separate results, so measuring does not discard the lines set for display.
 * Widths stay in ems until a font size multiplies them.
 */
#include "engine/ui/internal/TextBlock.h"

#include "core/Text.h"
#include "engine/ui/internal/WidgetSystem.h"

#include <algorithm>

namespace engine {
namespace {

constexpr float Unlimited = 1e9f;
/// Rounding must not wrap a text that was given exactly its own width.
constexpr float Tolerance = 0.05f;
constexpr float ShrinkStep = 0.04f;
constexpr float EllipsisWidth = 0.9f;
// The closing ">" must be among this many characters, counted from the "<"; otherwise the "<" is
// shown as plain text.
constexpr std::size_t LongestTag = 18;
constexpr char32_t FirstEastAsian = 0x2e80;
// The blank is listed so that a run of blanks stays on the line it follows: a break can only come
// after the last one.
constexpr std::u32string_view NeverStartsLine = U" 、。，．！？：；）」』】・ーっゃゅょッャュョァィゥェォ,.!?:;)";
constexpr std::u32string_view NeverEndsLine = U"（「『【(";

/// Chinese and Japanese have no blanks, and break between any two characters.
bool IsIdeographic(char32_t code) {
    return (code >= FirstEastAsian && code < 0xa000) || (code >= 0xf900 && code < 0xfff0);
}

/// The tags that are open at a point of the text.
struct Markup {
    /// Applies the tag that `rest` starts with, and returns its length; 0 when it is none.
    std::size_t Read(std::u32string_view rest) {
        constexpr std::string_view ColorTag = "color=";
        const std::size_t end = rest.substr(0, LongestTag).find(U'>');
        if (rest[0] != U'<' || end == rest.npos) return 0;
        const std::string tag = FromCodePoints(rest.substr(1, end - 1));
        if (tag == "b" || tag == "/b") {
            Bold = tag == "b";
        } else if (tag == "/color") {
            if (!Colors.empty()) Colors.pop_back();
        } else if (const auto color =
                       tag.starts_with(ColorTag) ? Color::Parse(tag.substr(ColorTag.size())) : std::nullopt) {
            Colors.push_back(*color);
        } else {
            return 0;
        }
        return end + 1;
    }

    // A flag, not a count: one "/b" ends however many "b" tags came before it, while colours nest.
    bool Bold = false;
    std::vector<Color> Colors;
};

} // namespace

void TextBlock::Update(const std::string& text, const TextStyle& wanted) {
    if (source == text && style == wanted) return;
    source = text;
    style = wanted;
    Shape();
    Break(Unlimited, measured.Lines);
    naturalWidth = std::ranges::max(measured.Lines, {}, &Line::Width).Width * style.Size;
    // The lines just made are unwrapped, and Fit skips a room it has already seen, so both rooms
    // must be forgotten.
    measured.Room = shown.Room = std::nullopt;
}

void TextBlock::Shape() {
    glyphs.clear();
    const std::u32string codes = ToCodePoints(*source);
    Markup markup;
    for (std::size_t i = 0; i < codes.size();) {
        const std::size_t tag = style.Tags ? markup.Read(std::u32string_view(codes).substr(i)) : 0;
        if (tag == 0)
            Append(codes[i], style.Bold || markup.Bold,
                   markup.Colors.empty() ? std::nullopt : std::optional(markup.Colors.back()));
        i += std::max<std::size_t>(tag, 1);
    }
}

void TextBlock::Append(char32_t code, bool bold, std::optional<Color> tint) {
    if (code == U'\t') code = U' ';
    // These stay as zero-width glyphs without a face, because Break finds the line ends by looking
    // for their glyphs.
    if (code < U' ' || code == TagBreaker) return glyphs.push_back({code, nullptr, 0, tint});
    Font& face = WidgetSystem::Current().Typefaces.For(code, bold);
    if (!glyphs.empty() && glyphs.back().Face == &face && code < FirstEastAsian)
        glyphs.back().Advance += face.Kerning(glyphs.back().Code, code);
    glyphs.push_back({code, &face, face.Advance(code), tint});
}

bool TextBlock::CanBreakBefore(std::size_t index) const {
    const char32_t before = glyphs[index - 1].Code;
    const char32_t code = glyphs[index].Code;
    if (NeverStartsLine.find(code) != NeverStartsLine.npos || NeverEndsLine.find(before) != NeverEndsLine.npos)
        return false;
    return before == U' ' || before == U'-' || IsIdeographic(before) || IsIdeographic(code);
}

TextBlock::Line TextBlock::LineOf(std::size_t begin, std::size_t end) const {
    Line line{begin, end};
    for (std::size_t i = begin; i < end; ++i) line.Width += glyphs[i].Advance;
    return line;
}

/// Returns false when a word had to be split.
bool TextBlock::Break(float width, std::vector<Line>& lines) const {
    lines.clear();
    bool wordsWhole = true;
    std::size_t begin = 0;
    // The latest allowed break. It counts only when beyond `begin`, so one left over from an
    // earlier line needs no reset.
    std::size_t chance = 0;
    float used = 0;
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        if (glyphs[i].Code == U'\n') {
            lines.push_back(LineOf(std::exchange(begin, i + 1), i));
            used = 0;
            continue;
        }
        if (i > begin && CanBreakBefore(i)) chance = i;
        used += glyphs[i].Advance;
        // Blanks may hang over the edge, and a line's first glyph is accepted however wide it is,
        // or an empty line would be made before it.
        if (used <= width || i == begin || glyphs[i].Code == U' ') continue;

        wordsWhole = wordsWhole && chance > begin;
        const std::size_t next = chance > begin ? chance : i;
        std::size_t end = next;
        while (end > begin && glyphs[end - 1].Code == U' ') --end;
        lines.push_back(LineOf(std::exchange(begin, next), end));
        // The glyphs from the break up to `i` have moved to the new line. With glyphs of 1 em and
        // a width of 5, "abc def" overflows at "e" (index 5): the line becomes 0 to 3 without its
        // blank, `begin` becomes 4, and "de" gives 2.
        used = LineOf(begin, i + 1).Width;
    }
    // Added even when empty, so there is at least one line and the callers can take the widest
    // without a check.
    lines.push_back(LineOf(begin, glyphs.size()));
    return wordsWhole;
}

// Drops glyphs from the end until the ellipsis fits: seven glyphs of 1 em in a width of 5 become
// four, 4.9 ems wide. A line too narrow even for the ellipsis loses all its glyphs but still gets
// it.
void TextBlock::Shorten(Line& line, float width) const {
    while (line.End > line.Begin && line.Width + EllipsisWidth > width) line.Width -= glyphs[--line.End].Advance;
    line.Width += EllipsisWidth;
    line.EndsInEllipsis = true;
}

void TextBlock::Fit(Setting& setting, Vec2 room) const {
    if (setting.Room == room) return;
    setting.Room = room;
    const float smallest = style.Shrink ? Clamp(style.MinScale, ShrinkStep, 1.0f) : 1;
    std::vector<Line>& lines = setting.Lines;
    Vec2 ems;
    std::size_t lineLimit = 0;
    // Tries full size, then 0.96, 0.92 and so on, and stops at the first scale that splits no word
    // and overflows nowhere. The smallest scale is taken as it comes; without shrinking that is 1,
    // so there is a single pass.
    for (float scale = 1;; scale = std::max(smallest, scale - ShrinkStep)) {
        setting.FontSize = std::max(1.0f, style.Size * scale);
        // For example, size 20 in a room 50 high gives about 2.5 ems, and 1 + 1.5 / 1.28 truncates
        // to two lines.
        ems = (room + Tolerance) / setting.FontSize;
        // The first line needs no room for the gap between lines.
        lineLimit = ems.y < 1 ? 0 : 1 + TruncateToInt((ems.y - 1) / LineHeight);
        const bool wordsWhole = Break(style.Wrap ? ems.x : Unlimited, lines);
        const bool tooWide = std::ranges::max(lines, {}, &Line::Width).Width > ems.x;
        setting.Overflows = !glyphs.empty() && (tooWide || lines.size() > lineLimit);
        if ((wordsWhole && !setting.Overflows) || scale <= smallest) break;
    }
    if (!setting.Overflows || !style.Ellipsis) return;

    // One line is kept even in a room too low for it. The last one kept is shortened even if it
    // would fit, to show that text is missing.
    if (lineLimit = std::max<std::size_t>(lineLimit, 1); lines.size() > lineLimit) {
        lines.resize(lineLimit);
        Shorten(lines.back(), ems.x);
    }
    for (Line& line : lines)
        if (line.Width > ems.x && !line.EndsInEllipsis) Shorten(line, ems.x);
}

float TextBlock::HeightAt(float width) {
    Fit(measured, {width, Unlimited});
    return static_cast<float>(measured.Lines.size()) * LineHeight * measured.FontSize;
}

const TextBlock::Setting& TextBlock::SetIn(Vec2 room) {
    Fit(shown, room);
    return shown;
}

} // namespace engine
