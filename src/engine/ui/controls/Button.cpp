/*
 * Turns the presses that `Control` counts into `Pressed` and `Released`, and a click, by pointer
 * or by code, into `Clicked`.
 */
#include "engine/ui/controls/Button.h"

#include "engine/scene/TypeInfo.h"

namespace engine {

REGISTER_COMPONENT(Button, Control);

void Button::Describe(TypeInfo<Button>& type) {
    type.Field("Clicked", &Button::Clicked)
        .Field("Pressed", &Button::Pressed)
        .Field("Released", &Button::Released)
        .Field("Silent", &Button::Silent)
        .Action("Click", &Button::Click);
}

void Button::Click() {
    if (!Interactable) return;
    if (!Silent) AnnounceClick();
    Clicked.Raise();
}

void Button::OnPointerDown(const Pointer& pointer) {
    // Asked before the base class counts this press. A second finger finds the count at 1 and
    // raises nothing.
    const bool first = !IsPressed();
    Control::OnPointerDown(pointer);
    if (first) Pressed.Raise();
}

void Button::OnPointerUp(const Pointer& pointer) {
    Control::OnPointerUp(pointer);
    if (!IsPressed()) Released.Raise();
}

} // namespace engine
