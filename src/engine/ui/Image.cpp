/*
 * Paints a widget's rectangle as one rounded box, with a second, softer box beneath it for a
 * shadow. Paint sets up the colours, then fits the picture, cuts the box to the fill amount and
 * snaps it to pixels. Each step changes the result of the one before, so their order matters.
 */
#include "engine/ui/Image.h"

#include "engine/ui/internal/WidgetPainter.h"

namespace engine {
namespace {

/// The part of the shadow's reach by which it falls downwards.
constexpr float ShadowDrop = 0.3f;
constexpr float NearlyOpaque = 0.85f;

Box2 Centered(Vec2 size, Vec2 room) {
    return {(room - size) * 0.5f, (room + size) * 0.5f};
}

// For a square picture in a room of 200 by 100, Contain narrows the outline to x from 50 to 150,
// while Cover keeps the outline and shows v from 0.25 to 0.75. Stretch changes neither.
void FitPicture(RoundedBox& shape, Vec2 picture, ImageFit fit) {
    const Vec2 room = shape.Outline.Size();
    const Vec2 ratio = room / picture;
    if (fit == ImageFit::Contain) shape.Outline = Centered(picture * std::min(ratio.x, ratio.y), room);
    if (fit == ImageFit::Cover) shape.Uv = Centered(ratio / std::max(ratio.x, ratio.y), Vec2(1));
}

void ApplyFill(RoundedBox& shape, ImageFill fill, float amount) {
    if (fill == ImageFill::Radial) {
        shape.Sweep = amount;
        return;
    }
    const int axis = fill == ImageFill::Horizontal ? 0 : 1;
    // Outline and picture are cut by the same part, so that a picture is uncovered rather than
    // squeezed.
    for (Box2* box : {&shape.Outline, &shape.Uv}) box->Max[axis] = Lerp(box->Min[axis], box->Max[axis], amount);
}

RoundedBox ShadowOf(const RoundedBox& caster, float reach, Color color) {
    const Vec2 drop(0, reach * ShadowDrop);
    RoundedBox shadow{{caster.Outline.Min - drop, caster.Outline.Max - drop}, caster.Radius + reach / 2, color, color};
    shadow.Softness = 2 * reach;
    // Marks what the caster covers. Insetting by a third of the radius keeps the rectangle's
    // corners within the rounded ones, which need about 0.29 of it.
    if (!caster.Texture && caster.Low.A > NearlyOpaque) shadow.Hidden = caster.Outline.Grown(-caster.Radius / 3 - 1);
    return shadow;
}

} // namespace

REGISTER_COMPONENT(Image, Graphic);

void Image::Describe(TypeInfo<Image>& type) {
    type.Field("Picture", &Image::Picture)
        .Field("Fit", &Image::Fit)
        .Field("NeedsPicture", &Image::NeedsPicture)
        .Field("Radius", &Image::Radius)
        .Field("Gradient", &Image::Gradient)
        .Field("GradientSideways", &Image::GradientSideways)
        .Field("Border", &Image::Border)
        .Field("BorderColor", &Image::BorderColor)
        .Field("Shadow", &Image::Shadow)
        .Field("ShadowColor", &Image::ShadowColor)
        .Field("Fill", &Image::Fill)
        .Field("FillAmount", &Image::FillAmount);
}

bool Image::IsOpaque() const {
    // A border that can be seen through matters only if it has a width.
    const bool borderShows = Border > 0 && BorderColor.A < 1;
    return IsEnabled() && !Picture && !NeedsPicture && Radius <= 0 && FillAmount >= 1 && Color.A >= 1 &&
           (!Gradient || Gradient->A >= 1) && !borderShows;
}

void Image::Paint(WidgetPainter& painter, Vec2 size) const {
    // Written as a negation, the fill test also turns away NaN.
    if ((NeedsPicture && !Picture) || !(FillAmount > 0) || Box2{{}, size}.IsEmpty()) return;
    RoundedBox shape{{{}, size}, Radius, Gradient.value_or(Color), Color, 1, Border, BorderColor};
    if (GradientSideways) {
        std::swap(shape.Low, shape.High);
        shape.GradientAxis = 0;
    }
    // A clear control would give no sign of the pointer.
    if (Color.A <= 0 && !Gradient) shape.Low = shape.High = core::Color().WithAlpha(std::abs(painter.Highlight()) / 2);
    if (shape.Low.A <= 0 && shape.High.A <= 0 && Border <= 0) return;

    if (Picture) {
        shape.Texture = &Picture->Uploaded();
        FitPicture(shape, Picture->Size, Fit);
    }
    if (FillAmount < 1) ApplyFill(shape, Fill, FillAmount);
    // Snapping comes after fitting and filling, which can leave edges between pixels, and before
    // the shadow, which copies this outline.
    shape.Outline = {painter.Snapped(shape.Outline.Min), painter.Snapped(shape.Outline.Max)};
    if (Shadow > 0) painter.Paint(ShadowOf(shape, Shadow, ShadowColor));
    painter.Paint(shape);
}

} // namespace engine
