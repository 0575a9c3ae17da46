#pragma once

#include "engine/content/Content.h"
#include "engine/render/Picture.h"
#include "engine/ui/Graphic.h"

namespace engine {

/// How a picture meets a rectangle of another shape.
enum class ImageFit { Contain, Cover, Stretch };

/// Which way an image grows with its `FillAmount`: to the right, upwards, or clockwise from the top.
enum class ImageFill { Horizontal, Vertical, Radial };

/// A rounded rectangle in `Color`, or a picture tinted by it. A large radius makes a circle or a pill, and a border
/// round a clear colour makes a ring.
class Image final : public Graphic {
public:
    static void Describe(TypeInfo<Image>& type);

    void Paint(WidgetPainter& painter, Vec2 size) const override;
    /// A plain, square-cornered colour or gradient that is filled all the way.
    bool IsOpaque() const override;

    Asset<engine::Picture> Picture;
    ImageFit Fit = ImageFit::Contain;
    /// Draws nothing while there is no picture, rather than a plain shape.
    bool NeedsPicture = false;

    float Radius = 0;
    /// The colour at the bottom, or at the right with `GradientSideways`.
    std::optional<core::Color> Gradient;
    bool GradientSideways = false;
    float Border = 0;
    core::Color BorderColor;
    /// How far a soft shadow reaches.
    float Shadow = 0;
    core::Color ShadowColor{0, 0, 0, 0.45f};

    ImageFill Fill = ImageFill::Horizontal;
    /// From 0 to 1.
    float FillAmount = 1;
};

} // namespace engine
