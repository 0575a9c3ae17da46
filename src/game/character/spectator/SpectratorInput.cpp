/*
 * Gathers the spectator's look, walk and wheel input for the camera and its views. OnUpdate polls
 * the keyboard and mouse in PC mode, while on-screen controls push their values in through the Set
 * actions. Either way the current menu has the last word: outside the game nothing moves, and its
 * locks hold values at zero.
 */
#include "game/character/spectator/SpectratorInput.h"

#include "engine/input/Input.h"
#include "game/match/CurrentMenu.h"

namespace game {

REGISTER_COMPONENT(SpectratorInput, InputHub);

void SpectratorInput::Describe(TypeInfo<SpectratorInput>& type) {
    type.Field("AllowMouseScroll", &SpectratorInput::AllowMouseScroll)
        .Action("SetKey", &SpectratorInput::SetKey)
        .Action("SetKeyDown", &SpectratorInput::SetKeyDown)
        .Action("SetWalkVector", &SpectratorInput::SetWalkVector)
        .Action("SetWalkToZero", &SpectratorInput::SetWalkToZero)
        .Action("SetMouse", &SpectratorInput::SetMouse)
        .Action("StopMouse", &SpectratorInput::StopMouse);
}

void SpectratorInput::OnUpdate() {
    const Ref<CurrentMenu> menu = CurrentMenu::instance;
    MouseRaw = Mouse = SmoothedLook();
    local_mouse = SampleLookTouch();
    if (menu->theMenu() != "Game") {
        Mouse = MouseRaw = Walk = {};
        DeltaDistance = 0;
    } else if (Platform == PlatformInput::PC) {
        ReadKeyboardAndMouse();
    }
    // Comes after the keys have been read, since it has to clear what they put into Walk.
    if (menu->InputLocked) Walk = {};
    if (MouseRaw != Vec2()) ReportLooking();
}

void SpectratorInput::ReadKeyboardAndMouse() {
    MouseRaw = Mouse = JoystickLookOr(MouseAxes());
    DeltaDistance = Input::Axis("Mouse ScrollWheel");
    Walk = WalkKeys() * (GetKey(KeyCode::LeftShift) ? 2.0f : 1.0f);
    // The wheel replaces the forward value instead of adding to it: with Shift and W held Walk.y
    // may be 2, but a scroll of -0.3 makes it -1.
    if (AllowMouseScroll && DeltaDistance != 0) Walk.y = glm::sign(DeltaDistance);
}

bool SpectratorInput::GetKey(KeyCode key) const {
    return Platform == PlatformInput::PC ? Input::IsHeld(Bound(key)) : Has(keys, key);
}

bool SpectratorInput::GetKeyDown(KeyCode key) const {
    return Platform == PlatformInput::PC ? Input::WasPressed(Bound(key)) : Has(keysDown, key);
}

void SpectratorInput::SetWalkVector(Vec2 walk) {
    if (!CurrentMenu::instance->isGame()) return;
    Walk = CurrentMenu::instance->InputLocked ? Vec2() : walk;
    // Tests the argument and not Walk, so pushing the stick counts as moving even while the input
    // is locked.
    if (walk != Vec2()) ReportMoving();
}

void SpectratorInput::SetMouse(Vec2 look) {
    constexpr float MostGain = 10;
    if (!CurrentMenu::instance->isGame()) return;
    // The gain is the length of the look itself, up to MostGain, so small drags stay fine and
    // large ones speed up: a length of 3 gives 9 per second, and 20 gives 200, not 400.
    Mouse = CurrentMenu::instance->MouseLocked ? Vec2() : look * std::min(glm::length(look), MostGain) * Time::Delta();
    if (look != Vec2()) ReportLooking();
}

} // namespace game
