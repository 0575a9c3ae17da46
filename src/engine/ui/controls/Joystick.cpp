/*
 * Turns the drag of one finger into a direction vector. The first finger to press claims the
 * stick, and other fingers are ignored until it lifts. While it is held, `OnUpdate` raises `Moved`
 * each frame with the last value, even when the finger keeps still.
 */
#include "engine/ui/controls/Joystick.h"

#include "engine/scene/TypeInfo.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Widgets.h"

namespace engine {

REGISTER_COMPONENT(Joystick, Control);

void Joystick::Describe(TypeInfo<Joystick>& type) {
    type.Field("Knob", &Joystick::Knob)
        .Field("Reach", &Joystick::Reach)
        .Field("DeadZone", &Joystick::DeadZone)
        .Field("Moved", &Joystick::Moved)
        .Field("Released", &Joystick::Released)
        .State("Value", &Joystick::Value);
}

void Joystick::OnPointerDown(const Pointer& pointer) {
    Control::OnPointerDown(pointer);
    if (!finger) finger = pointer.Finger;
    OnDrag(pointer);
}

void Joystick::OnDrag(const Pointer& pointer) {
    if (finger != pointer.Finger) return;
    const WidgetArea area = Widgets::AreaOf(Object());
    const Vec2 way = area.ToLocal(pointer.Position) - area.Size * 0.5f;
    // The divisor is at least `Reach` and at least 1, so the tilt is never longer than 1 and
    // nothing is divided by zero. With a `Reach` of 100, 50 to the right gives (0.5, 0) and 300
    // gives (1, 0).
    const Vec2 tilt = way / std::max({glm::length(way), Reach, 1.0f});
    value = glm::length(tilt) < DeadZone ? Vec2() : tilt;
    // The knob follows the raw tilt, so it moves inside the dead zone too.
    if (Knob) Knob->Offset = tilt * Reach;
}

void Joystick::OnPointerUp(const Pointer& pointer) {
    Control::OnPointerUp(pointer);
    if (finger != pointer.Finger) return;
    finger.reset();
    value = {};
    if (Knob) Knob->Offset = {};
    Released.Raise();
}

void Joystick::OnUpdate() {
    if (finger) Moved.Raise(value);
}

} // namespace engine
