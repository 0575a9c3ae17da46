/*
 * Fits the on-screen controls to the player's input: objects meant for the other kind of control
 * are switched off at creation, a key can work a button, and key caps follow the player's
 * bindings. Both key components ask InputHub for the bound key each time they need it, so a
 * rebinding takes effect without any notice to them.
 */
#include "game/character/input/ScreenControls.h"

#include "engine/input/Input.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "engine/ui/controls/Button.h"
#include "game/character/input/InputHub.h"

namespace game {

REGISTER_COMPONENT(ShownWithControls, Component);
REGISTER_COMPONENT(KeyButton, Component);
REGISTER_COMPONENT(FreesPointer, Component);
REGISTER_COMPONENT(BoundKeyCap, Component);

void ShownWithControls::Describe(TypeInfo<ShownWithControls>& type) {
    type.Field("Touch", &ShownWithControls::Touch);
}

void ShownWithControls::OnCreate() {
    if (Touch != UsesTouchControls) Object().SetActive(false);
}

void BoundKeyCap::Describe(TypeInfo<BoundKeyCap>& type) {
    type.Field("Key", &BoundKeyCap::Key).Field("Cap", &BoundKeyCap::Cap);
}

void BoundKeyCap::OnCreate() {
    defaultCap = Cap->GetText();
}

void BoundKeyCap::OnUpdate() {
    if (Key == KeyCode::None) return;
    // The cap is written again only when the binding changes, not in every frame.
    const KeyCode bound = InputHub::Bound(Key);
    if (bound == shownKey) return;
    shownKey = bound;
    // Back on its default key, the hint gets the text that it had at creation, not a generated
    // caption.
    Cap->SetText(bound == Key ? defaultCap : KeyCaption(bound));
}

void KeyButton::Describe(TypeInfo<KeyButton>& type) {
    type.Field("Key", &KeyButton::Key).Field("Target", &KeyButton::Target);
}

void KeyButton::OnCreate() {
    // Ahead of every per-frame hook, as a finger's press would be.
    World::Current().InputPhase.Add(this, &KeyButton::Poll);
}

void KeyButton::Poll() {
    const KeyCode key = InputHub::Bound(Key);
    // Comes before the early return, so a target that stops being interactable while pressed still
    // gets its Released.
    if (!Input::IsHeld(key)) Release();
    if (held || !IsRunning() || !Input::WasPressed(key) || !Target->Interactable) return;
    held = true;
    Target->Pressed.Raise();
    Target->Clicked.Raise();
}

void KeyButton::Release() {
    // Both Poll and OnDisable come here; the exchange lets Released follow a press just once.
    if (std::exchange(held, false) && Target) Target->Released.Raise();
}

} // namespace game
