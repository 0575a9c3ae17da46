#pragma once

#include "engine/input/Input.h"
#include "engine/ui/internal/WidgetTree.h"

namespace engine {

/// Follows the mouse and each finger, and tells the listeners under them.
class PointerRouter {
public:
    explicit PointerRouter(WidgetTree& tree) : tree(tree) {}

    void Handle(const InputEvent& event);
    /// Once a frame: widgets may have moved, appeared or gone under a pointer that stands still.
    void Update();

private:
    using Listeners = std::vector<Ref<Component>>;

    struct Track : Pointer {
        /// False for a mouse that has not been seen yet or is captured.
        bool Present = false;
        bool Dragging = false;
        Listeners Hovered;
        Listeners Pressed;
        Listeners Dragged;
    };

    Track* Find(int finger);
    void HandleTouch(const InputEvent& event);
    void HandleMouse(const InputEvent& event);
    void AddListeners(const WidgetNode& node, Listeners& listeners) const;
    bool AreUsable(const Listeners& listeners);
    void Hover(Track& track);
    void Move(Track& track, Vec2 position);
    void Press(Track& track);
    void Release(Track& track, bool click);
    void Leave(Track& track);
    void Scroll(float notches);

    WidgetTree& tree;
    Track mouse;
    std::vector<Track> fingers;
    Listeners under;
};

} // namespace engine
