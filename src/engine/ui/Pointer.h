#pragma once

#include "core/Math.h"

namespace engine {

/// The mouse or one finger. Positions are in screen pixels.
struct Pointer {
    /// The `Finger` of the mouse.
    static constexpr int Mouse = -1;

    int Finger = Mouse;
    core::Vec2 Position;
    /// The movement since the last report.
    core::Vec2 Delta;
    core::Vec2 PressPosition;
};

/// Derive a component from this too, and its object's rectangle takes the pointer. A press goes to the listeners of the
/// nearest object at or above what was hit; a drag and the wheel go on up to the nearest that takes them.
class PointerListener {
public:
    virtual void OnPointerEnter(const Pointer&) {}
    virtual void OnPointerExit(const Pointer&) {}
    virtual void OnPointerDown(const Pointer&) {}
    /// Follows every press, also when the widget was hidden meanwhile or an ancestor's drag took over.
    virtual void OnPointerUp(const Pointer&) {}
    /// After `OnPointerUp`, when the pointer was lifted over the widget it pressed.
    virtual void OnPointerClick(const Pointer&) {}

    virtual bool TakesDrags() const { return false; }
    virtual void OnBeginDrag(const Pointer&) {}
    virtual void OnDrag(const Pointer&) {}
    virtual void OnEndDrag(const Pointer&) {}

    /// Returns whether it used the wheel.
    virtual bool OnWheel([[maybe_unused]] float notches) { return false; }

protected:
    ~PointerListener() = default;
};

} // namespace engine
