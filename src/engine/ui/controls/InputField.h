#pragma once

#include "engine/input/KeyCode.h"
#include "engine/ui/controls/Control.h"

namespace engine {

class Rect;
class Text;

/// One line of text that the player edits, with caret, selection and clipboard. Return and Escape end the editing.
class InputField final : public Control {
public:
    static void Describe(TypeInfo<InputField>& type);

    const std::string& GetText() const { return text; }
    /// Drops what the field does not accept; raises `Changed` when the text then differs.
    void SetText(const std::string& value);
    /// Starts editing, if the field is shown.
    void Focus();

    void OnPointerDown(const Pointer& pointer) override;
    bool TakesDrags() const override { return true; }
    void OnDrag(const Pointer& pointer) override;
    bool TakesTyping() const override { return true; }
    void OnKey(const InputEvent& event) override;
    void OnFocusChanged(bool focused) override;
    void Refresh() override;

    /// In characters.
    int MaxLength = 256;
    /// Shows dots, and never copies to the clipboard.
    bool Password = false;

    ActionEvent<std::string> Changed;
    /// On Return.
    ActionEvent<std::string> Submitted;
    /// Whenever the field loses the focus.
    ActionEvent<std::string> EditEnded;

    /// The label, the caret and the selection share a parent that clips them.
    Ref<Text> Label;
    Ref<Rect> Caret;
    Ref<Rect> Selection;
    /// Shown while it is empty, and while it is being edited.
    Ref<SceneObject> Placeholder;
    Ref<SceneObject> WhenFocused;

private:
    std::u32string Accepted(std::string_view input, std::size_t kept) const;
    void Store(const std::u32string& characters);
    void ReplaceSelection(std::string_view input);
    void MoveCaret(std::size_t to, bool select);
    void Erase(std::size_t upTo);
    void OnShortcut(KeyCode key);
    void OnEditingKey(KeyCode key, bool shift);
    std::size_t Length() const;
    void ShowText();
    void ShowCaret();

    std::string text;
    /// The selection lies between these two character indices.
    std::size_t caret = 0;
    std::size_t anchor = 0;
    float scroll = 0;
    double caretMovedAt = 0;
};

} // namespace engine
