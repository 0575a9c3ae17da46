#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

class TextBlock;

/// How a text is set.
struct TextStyle {
    float Size = 30;
    bool Bold = false;
    /// Reads `<color=#rrggbb>`, `<b>` and their closing tags. Switch it off for what players wrote.
    bool Tags = true;
    bool Wrap = true;
    /// A text that does not fit gets smaller, down to `MinScale` times its size.
    bool Shrink = true;
    float MinScale = 0.55f;
    /// What still does not fit is cut off with an ellipsis, rather than left to stick out.
    bool Ellipsis = true;

    bool operator==(const TextStyle&) const = default;
};

/// A piece of text in any script.
class Text final : public Graphic, public TextStyle {
public:
    static void Describe(TypeInfo<Text>& type);

    /// Makes a player's words safe to put into a text with tags: they look the same, but no tag in them is read.
    static std::string Escape(std::string_view words);

    Text();
    ~Text() override;

    const std::string& GetText() const { return text; }
    void SetText(std::string value);

    /// True when it is cut off or sticks out of a rectangle of that size.
    bool Overflows(Vec2 size) const;
    /// For a single line: how far from its start the character of that index begins, and the nearest such index.
    float OffsetOf(std::size_t index) const;
    std::size_t IndexAt(float offset) const;

    float Measure(int axis, float width) const override;
    void Paint(WidgetPainter& painter, Vec2 size) const override;

    Anchors Align = Anchors::At({0, 0.5f});
    /// Keeps it readable over the scene; clear by default.
    core::Color Shadow{0, 0, 0, 0};

private:
    TextBlock& Block() const;

    std::string text;
    mutable std::unique_ptr<TextBlock> block;
};

} // namespace engine
