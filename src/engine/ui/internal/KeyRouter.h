#pragma once

#include "engine/input/Input.h"
#include "engine/ui/controls/Control.h"

namespace engine {

/// Keeps the focus, and gives keys and typed text to the control that has it.
class KeyRouter {
public:
    void Handle(const InputEvent& event);
    /// Once a frame: a control that was hidden, locked or destroyed loses the focus.
    void Update();

    Ref<Control> Focused() const { return focused; }
    void SetFocus(Ref<Control> wanted);

    // `Input` reports no keys while the player types, so the modifiers are followed here.
    bool IsShiftHeld() const { return shift; }
    bool IsControlHeld() const { return control; }

private:
    Ref<Control> focused;
    bool typing = false;
    bool shift = false;
    bool control = false;
};

} // namespace engine
