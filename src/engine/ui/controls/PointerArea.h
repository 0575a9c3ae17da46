#pragma once

#include "engine/scene/ActionEvent.h"
#include "engine/ui/Pointer.h"

namespace engine {

/// Turns drags across a rectangle into events that content can bind. It draws nothing.
class PointerArea final : public Component, public PointerListener {
public:
    static void Describe(TypeInfo<PointerArea>& type);

    bool TakesDrags() const override { return true; }
    void OnDrag(const Pointer& pointer) override { Dragged.Raise(pointer.Delta); }
    void OnEndDrag(const Pointer& pointer) override { DragEnded.Raise(pointer.Position); }

    /// Gives the screen position.
    ActionEvent<Vec2> DragEnded;
    /// Gives the movement in pixels.
    ActionEvent<Vec2> Dragged;
};

} // namespace engine
