#pragma once

#include "engine/ui/controls/Control.h"

namespace engine {

/// A control that is clicked or held.
class Button final : public Control {
public:
    static void Describe(TypeInfo<Button>& type);

    /// Does what a click does, if it is interactable.
    void Click();

    void OnPointerDown(const Pointer& pointer) override;
    void OnPointerUp(const Pointer& pointer) override;
    void OnPointerClick(const Pointer&) override { Click(); }

    ActionEvent<> Clicked;
    /// When the first finger comes down and the last one lifts. A release follows every press.
    ActionEvent<> Pressed;
    ActionEvent<> Released;
    /// Leaves out `Widgets::ControlClicked`, and so the click sound.
    bool Silent = false;
};

} // namespace engine
