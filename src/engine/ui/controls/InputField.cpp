/*
 * Edits one line of text with a caret and an anchor, both counted in code points; what lies
 * between them is the selection. Typing, pasting and erasing all go through `ReplaceSelection`,
 * which filters the input, moves the caret and lets `Store` raise `Changed`. `Refresh` then brings
 * the label, caret and selection in line with that state. Indices into the label must match those
 * into the text, also when dots stand in for a password.
 */
#include "engine/ui/controls/InputField.h"

#include "core/Text.h"
#include "engine/input/Input.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Time.h"
#include "engine/scene/TypeInfo.h"
#include "engine/ui/Rect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "engine/ui/internal/WidgetSystem.h"

namespace engine {
namespace {

constexpr double BlinkSeconds = 1;
constexpr char32_t PasswordDot = U'•';

bool IsControlCharacter(char32_t character) {
    // Includes tabs and line breaks, so pasted text stays on one line.
    return character < U' ' || (character >= 0x7f && character < 0xa0);
}

} // namespace

REGISTER_COMPONENT(InputField, Control);

void InputField::Describe(TypeInfo<InputField>& type) {
    type.Field("Text", &InputField::text)
        .Field("MaxLength", &InputField::MaxLength)
        .Field("Password", &InputField::Password)
        .Field("Changed", &InputField::Changed)
        .Field("Submitted", &InputField::Submitted)
        .Field("EditEnded", &InputField::EditEnded)
        .Field("Label", &InputField::Label)
        .Field("Caret", &InputField::Caret)
        .Field("Selection", &InputField::Selection)
        .Field("Placeholder", &InputField::Placeholder)
        .Field("WhenFocused", &InputField::WhenFocused)
        .Action("SetText", &InputField::SetText)
        .Action("Focus", &InputField::Focus);
}

std::size_t InputField::Length() const {
    return ToCodePoints(text).size();
}

std::u32string InputField::Accepted(std::string_view input, std::size_t kept) const {
    std::u32string characters = ToCodePoints(input);
    std::erase_if(characters, IsControlCharacter);
    const std::size_t limit = std::max(MaxLength, 0);
    // `kept` is how many characters stay in the field. With a limit of 10 and 8 kept, 2 more fit;
    // the inner minimum keeps the unsigned difference from wrapping when more are kept than
    // allowed.
    return characters.substr(0, limit - std::min(kept, limit));
}

void InputField::Store(const std::u32string& characters) {
    const std::string value = FromCodePoints(characters);
    if (value == text) return;
    text = value;
    // Passes the local copy, so a listener that sets the text again does not change what the
    // others receive.
    Changed.Raise(value);
}

void InputField::SetText(const std::string& value) {
    if (value == text) return;
    const std::u32string characters = Accepted(value, 0);
    // Moved before `Store` raises `Changed`, so a listener that sets its own text has the last
    // word on the caret.
    MoveCaret(characters.size(), false);
    Store(characters);
}

void InputField::Focus() {
    Widgets::SetFocus(this);
    // Selected, so that typing replaces a suggested name or a refused password.
    if (HasFocus()) OnShortcut(KeyCode::A);
}

void InputField::MoveCaret(std::size_t to, bool select) {
    caret = to;
    if (!select) anchor = to;
    // Restarts the blinking, so the caret is visible right after it moves.
    caretMovedAt = Time::RealNow();
}

void InputField::ReplaceSelection(std::string_view input) {
    std::u32string characters = ToCodePoints(text);
    // Limited to the length, because erasing from beyond the end would throw if the text had
    // become shorter than the caret's index.
    const std::size_t from = std::min({caret, anchor, characters.size()});
    characters.erase(from, std::max(caret, anchor) - from);
    // Counted after erasing, so a full field still takes as many characters as were selected.
    const std::u32string added = Accepted(input, characters.size());
    characters.insert(from, added);
    MoveCaret(from + added.size(), false);
    Store(characters);
}

/// Erases the selection, or else from the caret to that index.
void InputField::Erase(std::size_t upTo) {
    // Makes a selection of what is to go. Backspace with the caret at 3 passes 2 and erases the
    // third character; at 0 it passes 0 and erases nothing.
    if (caret == anchor) anchor = upTo;
    ReplaceSelection("");
}

void InputField::OnPointerDown(const Pointer& pointer) {
    Control::OnPointerDown(pointer);
    OnDrag(pointer);
    // `OnDrag` moved only the caret. A plain press drops the selection there, while Shift keeps
    // the old anchor and so extends it.
    if (!WidgetSystem::Current().Keys.IsShiftHeld()) anchor = caret;
}

void InputField::OnDrag(const Pointer& pointer) {
    // The label may still show the text of the last refresh, and `IndexAt` measures what it holds.
    ShowText();
    MoveCaret(Label->IndexAt(Widgets::AreaOf(Label->Object()).ToLocal(pointer.Position).x), true);
}

void InputField::OnKey(const InputEvent& event) {
    const KeyRouter& keys = WidgetSystem::Current().Keys;
    if (event.What == InputEvent::Kind::Text)
        ReplaceSelection(event.Text);
    else if (keys.IsControlHeld())
        OnShortcut(event.Key);
    else
        OnEditingKey(event.Key, keys.IsShiftHeld());
}

void InputField::OnShortcut(KeyCode key) {
    if (key == KeyCode::A) {
        anchor = 0;
        MoveCaret(Length(), true);
    } else if (key == KeyCode::V) {
        ReplaceSelection(Platform::Clipboard());
    } else if ((key == KeyCode::C || key == KeyCode::X) && caret != anchor && !Password) {
        // The pair refers to `caret` and `anchor` themselves, so it must be used before
        // `ReplaceSelection` moves them.
        const auto [from, to] = std::minmax(caret, anchor);
        Platform::SetClipboard(FromCodePoints(ToCodePoints(text).substr(from, to - from)));
        if (key == KeyCode::X) ReplaceSelection("");
    }
}

void InputField::OnEditingKey(KeyCode key, bool shift) {
    // At 0 this subtracts nothing, as the unsigned index would wrap.
    const std::size_t before = caret - (caret > 0);
    const std::size_t after = std::min(caret + 1, Length());
    // With 2 to 5 selected, Left goes to 2 and Right to 5 instead of one step from the caret.
    const bool collapse = caret != anchor && !shift;
    switch (key) {
    case KeyCode::Backspace: return Erase(before);
    case KeyCode::Delete: return Erase(after);
    case KeyCode::LeftArrow: return MoveCaret(collapse ? std::min(caret, anchor) : before, shift);
    case KeyCode::RightArrow: return MoveCaret(collapse ? std::max(caret, anchor) : after, shift);
    case KeyCode::Home: return MoveCaret(0, shift);
    case KeyCode::End: return MoveCaret(Length(), shift);
    case KeyCode::Escape: return Widgets::SetFocus({});
    case KeyCode::Return:
    // The focus is given up first, so a listener of `Submitted` can focus another field and keep
    // it.
    case KeyCode::KeypadEnter: Widgets::SetFocus({}); return Submitted.Raise(std::string(text));
    default: return;
    }
}

void InputField::OnFocusChanged(bool focused) {
    // Drops the selection on gaining and on losing the focus, which is why `Focus` selects
    // everything only afterwards.
    MoveCaret(Length(), false);
    if (!focused) EditEnded.Raise(std::string(text));
}

void InputField::ShowText() {
    if (Password)
        Label->SetText(FromCodePoints(std::u32string(Length(), PasswordDot)));
    else if (Label->GetText() != text)
        Label->SetText(text);
}

/// Also scrolls the line so that the caret stays in view.
void InputField::ShowCaret() {
    // The parent is the visible window; leaving out the caret's width lets it fit at the right
    // end.
    const float width = Widgets::AreaOf(*Label->Object().Parent()).Size.x - Caret->Size.x;
    const float at = Label->OffsetOf(caret);
    const float from = Label->OffsetOf(anchor);
    // The inner clamp keeps the caret in the window, the outer one the line from scrolling past
    // its end. With a width of 200, a line of 500 and the caret at 350, a scroll of 0 becomes 150.
    scroll = Clamp(Clamp(scroll, at - width, at), 0.0f, std::max(0.0f, Label->Measure(0, 0) - width));
    Caret->Offset.x = at - scroll;
    Selection->Offset.x = std::min(at, from) - scroll;
    Selection->Size.x = std::abs(at - from);
}

void InputField::Refresh() {
    Control::Refresh();
    ShowText();
    const bool focused = HasFocus();
    // Without the focus the line goes back to its start and the selection bar shrinks to nothing.
    if (focused)
        ShowCaret();
    else
        scroll = Selection->Size.x = 0;
    Label->Get<Rect>()->Offset.x = -scroll;
    // Shown for the first half of each second since the caret last moved.
    Caret->Get<Graphic>()->SetEnabled(focused &&
                                      std::fmod(Time::RealNow() - caretMovedAt, BlinkSeconds) < BlinkSeconds / 2);
    if (Placeholder) Placeholder->SetActive(text.empty());
    if (WhenFocused) WhenFocused->SetActive(focused);
}

} // namespace engine
