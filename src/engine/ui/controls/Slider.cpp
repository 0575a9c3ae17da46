/*
 * Holds a number between `Min` and `Max` and sets it from the pointer's place along a track.
 * Presses and drags both end in `SetValue`, and `Refresh` derives the handle and the fill from the
 * stored value, so neither is ever read back.
 */
#include "engine/ui/controls/Slider.h"

#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Widgets.h"

namespace engine {

REGISTER_COMPONENT(Slider, Control);

void Slider::Describe(TypeInfo<Slider>& type) {
    type.Field("Value", &Slider::value)
        .Field("Min", &Slider::Min)
        .Field("Max", &Slider::Max)
        .Field("WholeNumbers", &Slider::WholeNumbers)
        .Field("Changed", &Slider::Changed)
        .Field("Handle", &Slider::Handle)
        .Field("Fill", &Slider::Fill)
        .Action("SetValue", &Slider::SetValue);
}

void Slider::SetValue(float wanted) {
    // NaN differs even from itself, so it would pass the comparison below every time.
    if (std::isnan(wanted)) return;
    // Clamping comes last, so the limits hold even when they are not whole: with a `Max` of 2.5,
    // 2.6 rounds to 3 and ends at 2.5.
    wanted = Clamp(WholeNumbers ? std::round(wanted) : wanted, Min, Max);
    if (wanted == value) return;
    value = wanted;
    Changed.Raise(wanted);
}

void Slider::OnPointerDown(const Pointer& pointer) {
    Control::OnPointerDown(pointer);
    OnDrag(pointer);
}

void Slider::OnDrag(const Pointer& pointer) {
    const WidgetArea track = Widgets::AreaOf(Handle ? *Handle->Object().Parent() : Object());
    // On a track 200 wide from 0 to 10, a pointer at 50 gives 2.5.
    SetValue(Lerp(Min, Max, InverseLerp(0, track.Size.x, track.ToLocal(pointer.Position).x)));
}

void Slider::Refresh() {
    Control::Refresh();
    const float fraction = InverseLerp(Min, Max, value);
    if (Fill) Fill->FillAmount = fraction;
    if (!Handle) return;
    Handle->Anchor = Anchors::At({fraction, 0.5f});
    Handle->Pivot = Vec2(0.5f);
}

} // namespace engine
