/*
 * Sets, measures and paints text through a `TextBlock` that `Block` makes on first use and updates
 * before handing it out. Measuring, caret lookups and painting share that block, so they work on
 * the same glyphs, whose advances are in ems.
 */
#include "engine/ui/Text.h"

#include "core/Text.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/internal/TextBlock.h"
#include "engine/ui/internal/WidgetPainter.h"
#include "engine/ui/internal/WidgetSystem.h"

namespace engine {
namespace {

// In ems.
constexpr float CapHeight = 0.727f;
constexpr Vec2 ShadowShift{0.03f, -0.06f};

/// Paints every glyph once, moved by `shift` ems. With `tinted`, colour tags apply.
void PaintLines(WidgetPainter& painter, const Text& text, TextBlock& block, Vec2 room, Vec2 shift, Color color,
                bool tinted) {
    const TextBlock::Setting& setting = block.SetIn(room);
    // The size that fits this room, which may be smaller than the style's `Size`; everything below
    // must scale with it.
    const float size = setting.FontSize;
    const float lineHeight = TextBlock::LineHeight * size;
    const float height = static_cast<float>(setting.Lines.size()) * lineHeight;
    const Vec2 align = text.Align.Middle();
    // Y runs upwards, so this starts at the block's top and centres capitals in the first line.
    // With a room of 100, one line of 40, size 30 and middle alignment, the top is 70 and the
    // baseline 39.1; capitals then reach 60.9, evenly about 50.
    float baseline = (room.y - height) * align.y + height - (lineHeight + CapHeight * size) / 2;
    for (const TextBlock::Line& line : setting.Lines) {
        // The shift is added after snapping, so a shadow keeps its exact distance: at size 30, 0.9
        // right and 1.8 down.
        Vec2 pen = painter.Snapped({(room.x - line.Width * size) * align.x, baseline}) + shift * size;
        for (const TextBlock::Glyph& glyph : std::span(block.Glyphs()).subspan(line.Begin, line.End - line.Begin)) {
            // A tag's colour is multiplied by the text's alpha, so tagged words fade along with
            // the rest.
            const Color own = tinted && glyph.Tint ? glyph.Tint->WithAlpha(glyph.Tint->A * color.A) : color;
            // Spaces and glyphs without a face paint nothing but still move the pen.
            if (glyph.Face && glyph.Code != U' ') painter.PaintGlyph(*glyph.Face, glyph.Code, pen, size, own);
            pen.x += glyph.Advance * size;
        }
        if (line.EndsInEllipsis) {
            Font& face = WidgetSystem::Current().Typefaces.For(TextBlock::Ellipsis, text.Bold);
            painter.PaintGlyph(face, TextBlock::Ellipsis, pen, size, color);
        }
        baseline -= lineHeight;
    }
}

} // namespace

REGISTER_COMPONENT(Text, Graphic);

void Text::Describe(TypeInfo<Text>& type) {
    type.Field("Text", &Text::text)
        .Field("Size", &Text::Size)
        .Field("Bold", &Text::Bold)
        .Field("Align", &Text::Align)
        .Field("Tags", &Text::Tags)
        .Field("Wrap", &Text::Wrap)
        .Field("Shrink", &Text::Shrink)
        .Field("MinScale", &Text::MinScale)
        .Field("Ellipsis", &Text::Ellipsis)
        .Field("Shadow", &Text::Shadow)
        .Action("SetText", &Text::SetText);
}

std::string Text::Escape(std::string_view words) {
    // A breaker behind each "<" keeps it from being read as the start of a tag.
    return ReplaceAll(words, "<", FromCodePoints(std::u32string{U'<', TextBlock::TagBreaker}));
}

// Defined here because the header only declares `TextBlock`, and destroying the `unique_ptr` needs
// the full type.
Text::Text() = default;
Text::~Text() = default;

void Text::SetText(std::string value) {
    text = std::move(value);
}

TextBlock& Text::Block() const {
    if (!block) block = std::make_unique<TextBlock>();
    // The style's members are public and change without notice, so the block is updated on every
    // access.
    block->Update(text, *this);
    return *block;
}

bool Text::Overflows(Vec2 size) const {
    return Block().SetIn(size).Overflows;
}

float Text::OffsetOf(std::size_t index) const {
    const auto& glyphs = Block().Glyphs();
    float offset = 0;
    // Uses the style's `Size`, not a shrunken one. An index past the end gives the whole width.
    for (std::size_t i = 0; i < std::min(index, glyphs.size()); ++i) offset += glyphs[i].Advance * Size;
    return offset;
}

std::size_t Text::IndexAt(float offset) const {
    std::size_t index = 0;
    for (const TextBlock::Glyph& glyph : Block().Glyphs()) {
        // The nearer edge of a glyph wins. With two glyphs 20 wide, an offset of 25 gives index 1
        // and 35 gives 2, the end.
        if (offset < glyph.Advance * Size / 2) break;
        offset -= glyph.Advance * Size;
        ++index;
    }
    return index;
}

float Text::Measure(int axis, float width) const {
    if (text.empty()) return 0;
    return axis == 0 ? Block().NaturalWidth() : Block().HeightAt(width);
}

void Text::Paint(WidgetPainter& painter, Vec2 size) const {
    if (text.empty() || Color.A <= 0) return;
    // Painted first, so that it lies behind the text. The alphas multiply: a shadow of 0.4 under
    // text of 0.5 is drawn at 0.2.
    if (Shadow.A > 0)
        PaintLines(painter, *this, Block(), size, ShadowShift, Shadow.WithAlpha(Shadow.A * Color.A), false);
    PaintLines(painter, *this, Block(), size, {}, Color, true);
}

} // namespace engine
