#pragma once

#include "engine/scene/ActionEvent.h"
#include "engine/ui/Pointer.h"

namespace engine {

struct InputEvent;

/// A widget that the player operates. Its graphics and its descendants' brighten under the mouse, darken while pressed
/// and fade while it is not interactable.
class Control : public Component, public PointerListener {
public:
    static void Describe(TypeInfo<Control>& type);

    bool IsHovered() const { return hovers > 0; }
    bool IsPressed() const { return presses > 0; }
    bool HasFocus() const;

    /// How much brighter (above 0) or darker it is drawn just now.
    float Highlight() const { return highlight; }

    void OnPointerEnter(const Pointer&) override { ++hovers; }
    void OnPointerExit(const Pointer&) override { --hovers; }
    void OnPointerDown(const Pointer&) override { ++presses; }
    void OnPointerUp(const Pointer&) override { --presses; }

    /// Whether it keeps the keyboard from the game while it has the focus, and takes the focus when pressed.
    virtual bool TakesTyping() const { return false; }
    /// Keys and typed text, while it has the focus.
    virtual void OnKey(const InputEvent&) {}
    virtual void OnFocusChanged([[maybe_unused]] bool focused) {}

    /// Once a frame while it is shown, just before layout: brings its parts in line with its value.
    virtual void Refresh();

    bool Interactable = true;
    /// Off for a control that should not light up, such as the veil behind a dialog.
    bool Highlights = true;

protected:
    /// Raises `Widgets::ControlClicked`.
    void AnnounceClick();

private:
    int hovers = 0;
    int presses = 0;
    float highlight = 0;
};

} // namespace engine
