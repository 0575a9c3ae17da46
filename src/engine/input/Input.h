#pragma once

#include "core/Math.h"
#include "engine/input/KeyCode.h"

#include <span>
#include <string>

// Screen positions are in pixels from the bottom left corner, y up.
namespace engine {

/// One report from a keyboard, mouse or touch screen.
struct InputEvent {
    enum class Kind {
        KeyDown, ///< Mouse buttons too, with `Position`.
        KeyUp,
        KeyRepeat,
        Text,
        PointerMove,
        Wheel, ///< `Delta` in notches, positive away from the user.
        TouchBegin,
        TouchMove,
        TouchEnd,
        FocusLost, ///< Releases every key and finger.
    };

    Kind What;
    KeyCode Key = KeyCode::None;
    Vec2 Position;
    Vec2 Delta;
    int Finger = 0;
    std::string Text;
    /// Widgets skip this event.
    bool HiddenFromWidgets = false;
};

enum class TouchPhase { Began, Moved, Stationary, Ended };

struct Touch {
    int Finger = 0;
    TouchPhase Phase = TouchPhase::Began;
    Vec2 Position;
    /// The movement in this frame.
    Vec2 Delta;
};

/// The state of the input devices in this frame.
namespace Input {

bool IsHeld(KeyCode key);
/// True only in the frame in which the key went down, or up.
bool WasPressed(KeyCode key);
bool WasReleased(KeyCode key);

/// The window's centre while the pointer is captured.
Vec2 PointerPosition();
/// The mouse's movement in this frame, in pixels.
Vec2 PointerDelta();

/// "Horizontal" and "Vertical" (WASD and the arrows, -1 to 1), "Mouse X" and "Mouse Y" (a tenth of the pixels moved)
/// and "Mouse ScrollWheel" (a tenth of the notches). 0 for any other name.
float Axis(std::string_view name);

/// The fingers on the screen, in the order they came down. One that lifts stays for one more frame, as `Ended`.
std::span<const Touch> Touches();

/// This frame's events in order, for widgets.
std::span<const InputEvent> Events();

/// While a text field has the focus, the queries above report no key but Return, Escape and the mouse buttons.
void SetTyping(bool typing);
bool IsTyping();

/// While captured, the pointer is hidden and its events are hidden from widgets. Only the main loop sets this.
void SetPointerCaptured(bool captured);
bool IsPointerCaptured();

/// The key queries above do not report a withheld key; text fields still get it.
void SetWithheld(KeyCode key, bool withheld);

/// Queues an event for the next frame.
void Post(InputEvent event);

/// Applies an event to the frame that has begun.
void Apply(InputEvent event);

/// Begins a frame with the posted events. The main loop calls this before `World::Step`.
void BeginFrame();

/// Forgets every key, finger and posted event.
void Reset();

} // namespace Input
} // namespace engine
