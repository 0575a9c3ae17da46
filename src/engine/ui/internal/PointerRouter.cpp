/*
 * Turns mouse and touch events into calls on the listeners under each pointer. Each pointer has a
 * `Track` with the listeners it hovers over, has pressed and may drag. Events go through `Move`,
 * `Press`, `Release` and `Leave`, and `Hover` compares the widgets under the pointer with those
 * before. `Update` repeats the hover test for widgets that moved under a still pointer, and ends
 * presses whose listeners can no longer be used.
 */
#include "engine/ui/internal/PointerRouter.h"

#include "engine/ui/Widgets.h"

#include <algorithm>

namespace engine {
namespace {

/// In canvas units: a shakier press than this is a drag.
constexpr float DragThreshold = 14;
constexpr std::string_view Where = "a widget event";

PointerListener& AsListener(const Ref<Component>& component) {
    // The reference cast holds because `AddListeners` admits only components that implement the
    // interface.
    return dynamic_cast<PointerListener&>(*component);
}

void Tell(const Ref<Component>& listener, void (PointerListener::*what)(const Pointer&), const Pointer& pointer) {
    if (listener) Guarded(Where, [&] { (AsListener(listener).*what)(pointer); });
}

void Tell(const std::vector<Ref<Component>>& listeners, void (PointerListener::*what)(const Pointer&),
          const Pointer& pointer) {
    for (const Ref<Component>& listener : listeners) Tell(listener, what, pointer);
}

bool Has(const std::vector<Ref<Component>>& listeners, const Ref<Component>& listener) {
    return std::find(listeners.begin(), listeners.end(), listener) != listeners.end();
}

} // namespace

PointerRouter::Track* PointerRouter::Find(int finger) {
    if (finger == Pointer::Mouse) return &mouse;
    const auto found = std::ranges::find(fingers, finger, &Track::Finger);
    return found == fingers.end() ? nullptr : &*found;
}

void PointerRouter::Handle(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    if (event.What == Kind::FocusLost) {
        Leave(mouse);
        for (Track& finger : fingers) Leave(finger);
    } else if (event.HiddenFromWidgets) {
        return;
    } else if (event.What == Kind::TouchBegin || event.What == Kind::TouchMove || event.What == Kind::TouchEnd) {
        HandleTouch(event);
    } else {
        HandleMouse(event);
    }
}

void PointerRouter::HandleTouch(const InputEvent& event) {
    Track* track = Find(event.Finger);
    if (event.What == InputEvent::Kind::TouchBegin) {
        if (!track) track = &fingers.emplace_back();
        track->Finger = event.Finger;
        // The finger's number may belong to a track that `Update` has not removed yet. Leaving
        // ends what it still held and makes the first `Delta` zero.
        Leave(*track);
        Move(*track, event.Position);
        return Press(*track);
    }
    if (!track || !track->Present) return;
    Move(*track, event.Position);
    if (event.What != InputEvent::Kind::TouchEnd) return;
    // The release comes while the finger still hovers, or there would be no click. `Leave` then
    // finds nothing left to release and only ends the hovering.
    Release(*track, true);
    Leave(*track);
}

void PointerRouter::HandleMouse(const InputEvent& event) {
    using Kind = InputEvent::Kind;
    if (event.What == Kind::Wheel) return Scroll(event.Delta.y);
    if (event.What == Kind::PointerMove || event.Key == KeyCode::Mouse0) Move(mouse, event.Position);
    if (event.Key != KeyCode::Mouse0) return;
    // A new stroke also ends a press that never got its release, but only the button going up can
    // click.
    Release(mouse, event.What == Kind::KeyUp);
    if (event.What == Kind::KeyDown) Press(mouse);
}

void PointerRouter::Update() {
    if (Input::IsPointerCaptured()) Leave(mouse);
    // Finished fingers are removed here and not in `Leave`, which `Handle` calls while walking the
    // list.
    std::erase_if(fingers, [](const Track& finger) { return !finger.Present; });
    const auto update = [&](Track& track) {
        // One listener that was disabled, locked or destroyed ends the press and the drag for all
        // of them, without a click.
        if (!AreUsable(track.Pressed) || !AreUsable(track.Dragged)) Release(track, false);
        Hover(track);
    };
    update(mouse);
    for (Track& finger : fingers) update(finger);
}

void PointerRouter::AddListeners(const WidgetNode& node, Listeners& listeners) const {
    if (!node.HasListener || !node.IsUnlocked()) return;
    for (const auto& component : node.Object->Components())
        if (component->IsEnabled() && dynamic_cast<PointerListener*>(component.get()))
            listeners.emplace_back(*component);
}

bool PointerRouter::AreUsable(const Listeners& listeners) {
    return std::ranges::all_of(listeners, [&](const Ref<Component>& listener) {
        // An empty list counts as usable, so a track with nothing pressed is left alone.
        const WidgetNode* node = listener && listener->IsEnabled() ? tree.Find(listener->Object()) : nullptr;
        return node && node->IsUnlocked();
    });
}

void PointerRouter::Hover(Track& track) {
    under.clear();
    for (auto* node = track.Present ? tree.HitAt(track.Position) : nullptr; node; node = tree.ParentOf(*node))
        AddListeners(*node, under);
    // After the swap, `under` holds the former listeners. Exits are told before entries, and a
    // parent that stays under the pointer hears neither.
    track.Hovered.swap(under);
    for (const Ref<Component>& old : under)
        if (!Has(track.Hovered, old)) Tell(old, &PointerListener::OnPointerExit, track);
    for (const Ref<Component>& now : track.Hovered)
        if (!Has(under, now)) Tell(now, &PointerListener::OnPointerEnter, track);
}

void PointerRouter::Move(Track& track, Vec2 position) {
    track.Delta = track.Present ? position - track.Position : Vec2();
    track.Position = position;
    track.Present = true;
    Hover(track);
    if (track.Dragged.empty() || track.Delta == Vec2()) return;

    if (!track.Dragging) {
        // A drag that belongs to another widget than the pressed one, such as a list behind a
        // button, must first pass the threshold: 28 pixels at a screen scale of 2. A widget that
        // was itself pressed, such as a slider, drags from the first movement.
        const bool takesOver = !Has(track.Pressed, track.Dragged.front());
        if (takesOver && glm::distance(position, track.PressPosition) < DragThreshold * Canvas::ScreenScale()) return;
        // Emptying `Pressed` means the later release can no longer click the button.
        if (takesOver) Tell(std::exchange(track.Pressed, {}), &PointerListener::OnPointerUp, track);
        track.Dragging = true;
        Tell(track.Dragged, &PointerListener::OnBeginDrag, track);
    }
    Tell(track.Dragged, &PointerListener::OnDrag, track);
}

void PointerRouter::Press(Track& track) {
    const WidgetNode* hit = tree.HitAt(track.Position);
    track.PressPosition = track.Position;

    const WidgetNode* target = hit;
    while (target && !target->HasListener) target = tree.ParentOf(*target);
    // Only the nearest widget with a listener is pressed. If it is locked the list stays empty,
    // and the widgets above it in the tree are not pressed instead.
    if (target) AddListeners(*target, track.Pressed);
    // The drag may go further up: the search ends at the first widget with a listener that takes
    // drags.
    for (const WidgetNode* node = target; node && track.Dragged.empty(); node = tree.ParentOf(*node)) {
        AddListeners(*node, track.Dragged);
        std::erase_if(track.Dragged, [](const Ref<Component>& listener) { return !AsListener(listener).TakesDrags(); });
    }

    Control* control = track.Pressed.empty() ? nullptr : target->OwnControl;
    // A press on anything that does not take typing clears the focus. This comes before
    // `OnPointerDown`, so the handler finds the focus settled.
    Widgets::SetFocus(control && control->TakesTyping() ? control : nullptr);
    Tell(track.Pressed, &PointerListener::OnPointerDown, track);
}

void PointerRouter::Release(Track& track, bool click) {
    // The lists are emptied before anyone is told, so a handler that leads back here cannot
    // release the same press twice.
    const Listeners pressed = std::exchange(track.Pressed, {});
    const Listeners dragged = std::exchange(track.Dragged, {});
    if (std::exchange(track.Dragging, false)) Tell(dragged, &PointerListener::OnEndDrag, track);
    Tell(pressed, &PointerListener::OnPointerUp, track);
    // A click needs the pointer to be over the listener still, so sliding off a button before
    // letting go cancels it.
    for (const Ref<Component>& listener : pressed)
        if (click && Has(track.Hovered, listener)) Tell(listener, &PointerListener::OnPointerClick, track);
}

void PointerRouter::Leave(Track& track) {
    Release(track, false);
    track.Present = false;
    // With `Present` now false the hit test is skipped, so everything hovered gets its exit.
    Hover(track);
}

void PointerRouter::Scroll(float notches) {
    bool used = false;
    // Goes from the innermost widget outwards until one uses the wheel. A `ScrollView` whose
    // content fits returns false and leaves it to the view around it.
    for (const Ref<Component>& listener : mouse.Hovered)
        if (listener && !used) Guarded(Where, [&] { used = AsListener(listener).OnWheel(notches); });
}

} // namespace engine
