#pragma once

#include "engine/ui/Graphic.h"

namespace engine {

/// A symbol of the icon font, centred in its rectangle.
class Icon final : public Graphic {
public:
    static void Describe(TypeInfo<Icon>& type);

    float Measure(int axis, float width) const override;
    void Paint(WidgetPainter& painter, Vec2 size) const override;

    /// Such as "cart"; empty for none. An unknown name is a mistake in content, and draws nothing when set from code.
    std::string Name;
    float Size = 40;

private:
    void OnLoaded() override;
};

} // namespace engine
