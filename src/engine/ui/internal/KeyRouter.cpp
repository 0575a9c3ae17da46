/*
 * Follows the modifier keys and passes key strokes, repeats and typed text to the focused control.
 * Every change of focus goes through `SetFocus`, which `Update` also uses to drop a control that
 * can no longer hold it.
 */
#include "engine/ui/internal/KeyRouter.h"

namespace engine {
namespace {

bool CanHaveFocus(const Ref<Control>& control) {
    return control && control->IsRunning() && control->Interactable;
}

} // namespace

void KeyRouter::Handle(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    const bool down = event.What == Kind::KeyDown || event.What == Kind::KeyRepeat;
    // A key released while another window has the focus may send no event here, and would seem
    // held for ever.
    if (event.What == Kind::FocusLost) shift = control = false;
    // Modifiers are followed before the checks below, so events hidden from widgets still count.
    if (event.Key == KeyCode::LeftShift || event.Key == KeyCode::RightShift) shift = down;
    if (event.Key == KeyCode::LeftControl || event.Key == KeyCode::RightControl) control = down;

    // A held Return would submit the field that its first stroke has just opened.
    if (event.What == Kind::KeyRepeat && event.Key == KeyCode::Return) return;
    if (focused && !event.HiddenFromWidgets && (down || event.What == Kind::Text))
        Guarded("a widget event", [&] { focused->OnKey(event); });
}

void KeyRouter::Update() {
    if (!CanHaveFocus(focused)) SetFocus({});
}

void KeyRouter::SetFocus(Ref<Control> wanted) {
    if (!CanHaveFocus(wanted)) wanted = {};
    const Ref<Control> previous = std::exchange(focused, wanted);
    if (const bool now = wanted && wanted->TakesTyping(); now != typing) Input::SetTyping(typing = now);
    if (previous == wanted) return;
    if (previous) previous->OnFocusChanged(false);
    // The control that lost the focus may have moved it again in its handler, so `wanted` is told
    // only if it still has it.
    if (wanted && focused == wanted) wanted->OnFocusChanged(true);
}

} // namespace engine
