#pragma once

#include "engine/scene/ActionEvent.h"
#include "engine/ui/Pointer.h"

namespace engine {

/// Turns what the pointer does on a rectangle into events that content can bind. It draws nothing.
class PointerArea final : public Component, public PointerListener {
public:
    static void Describe(TypeInfo<PointerArea>& type);

    void OnPointerEnter(const Pointer&) override { Entered.Raise(); }
    void OnPointerExit(const Pointer&) override { Exited.Raise(); }
    void OnPointerDown(const Pointer& pointer) override { Pressed.Raise(pointer.Position); }
    void OnPointerUp(const Pointer& pointer) override { Released.Raise(pointer.Position); }
    bool TakesDrags() const override;
    void OnBeginDrag(const Pointer& pointer) override { DragBegan.Raise(pointer.PressPosition); }
    void OnDrag(const Pointer& pointer) override { Dragged.Raise(pointer.Delta); }
    void OnEndDrag(const Pointer& pointer) override { DragEnded.Raise(pointer.Position); }

    ActionEvent<> Entered;
    ActionEvent<> Exited;
    /// These give the screen position.
    ActionEvent<Vec2> Pressed;
    ActionEvent<Vec2> Released;
    ActionEvent<Vec2> DragBegan;
    ActionEvent<Vec2> DragEnded;
    /// Gives the movement in pixels.
    ActionEvent<Vec2> Dragged;
};

} // namespace engine
