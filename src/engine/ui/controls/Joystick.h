#pragma once

#include "engine/ui/controls/Control.h"

namespace engine {

class Rect;

/// An on-screen stick that follows one finger.
class Joystick final : public Control {
public:
    static void Describe(TypeInfo<Joystick>& type);

    /// At most 1 long; zero at rest.
    Vec2 Value() const { return value; }

    void OnPointerDown(const Pointer& pointer) override;
    void OnPointerUp(const Pointer& pointer) override;
    bool TakesDrags() const override { return true; }
    void OnDrag(const Pointer& pointer) override;

    Ref<Rect> Knob;
    /// How far the knob travels from the centre.
    float Reach = 100;
    /// The part of the reach that still counts as rest.
    float DeadZone = 0.12f;
    /// Every frame while it is held.
    ActionEvent<Vec2> Moved;
    ActionEvent<> Released;

private:
    void OnUpdate() override;

    std::optional<int> finger;
    Vec2 value;
};

} // namespace engine
