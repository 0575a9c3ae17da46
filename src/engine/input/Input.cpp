/*
 * Folds input events into one snapshot per frame of keys, pointer, wheel and fingers, which the
 * queries then read. Events queued with `Post` wait for `BeginFrame`, which clears what belonged
 * to the old frame and then sends them through `Apply`; a caller may also use `Apply` directly
 * once the frame has begun. Everything lives in the single `devices` object and nothing locks it,
 * so calls belong on one thread. Key queries pass through `Test`, which filters the answers while
 * the state beneath keeps following the devices.
 */
#include "engine/input/Input.h"

#include "engine/platform/Screen.h"

#include <algorithm>
#include <bitset>

namespace engine::Input {
namespace {

using Keys = std::bitset<KeyCodeCount>;
using Kind = InputEvent::Kind;

constexpr float AxisPerUnit = 0.1f;

struct Devices {
    Keys Held;
    // A key that goes down and up within one frame is in both `Pressed` and `Released`.
    Keys Pressed;
    Keys Released;
    // Filters queries and nothing else: `Held` still follows a withheld key, so one that is down
    // when the withholding ends reads as held at once.
    Keys Withheld;
    Vec2 Pointer;
    Vec2 PointerDelta;
    float Wheel = 0;
    std::vector<Touch> Touches;
    /// Fingers that came down and lifted within one frame; they end in the next, so that both phases are seen.
    std::vector<int> Tapped;
    std::vector<InputEvent> Events;
    std::vector<InputEvent> Posted;
    bool Typing = false;
    bool Captured = false;
};

Devices devices;

bool IsKnown(KeyCode key) {
    return key > KeyCode::None && static_cast<int>(key) < KeyCodeCount;
}

bool Test(const Keys& keys, KeyCode key) {
    const bool passesTextField = key == KeyCode::Return || key == KeyCode::Escape || IsMouseButton(key);
    const auto index = static_cast<std::size_t>(key);
    // `IsKnown` comes first so that a code out of range never indexes the bitsets.
    return IsKnown(key) && keys[index] && !devices.Withheld[index] && (!devices.Typing || passesTextField);
}

void SetKey(KeyCode key, bool down) {
    const auto index = static_cast<std::size_t>(key);
    // A second down without an up between them changes nothing, so it does not count as another
    // press.
    if (!IsKnown(key) || devices.Held[index] == down) return;
    devices.Held[index] = down;
    (down ? devices.Pressed : devices.Released).set(index);
}

Touch* FindTouch(int finger) {
    // An ended touch stays listed until the next frame, so a finger number that comes down again
    // meanwhile gets an entry of its own.
    for (Touch& touch : devices.Touches)
        if (touch.Finger == finger && touch.Phase != TouchPhase::Ended) return &touch;
    return nullptr;
}

void EndTouch(Touch& touch) {
    // A touch that began in this frame keeps `Began` and is noted in `Tapped`; `BeginFrame` turns
    // it into `Ended`.
    if (touch.Phase == TouchPhase::Began)
        devices.Tapped.push_back(touch.Finger);
    else
        touch.Phase = TouchPhase::Ended;
}

void ApplyTouch(const InputEvent& event) {
    Touch* touch = FindTouch(event.Finger);
    if (!touch) {
        if (event.What == Kind::TouchBegin)
            devices.Touches.push_back({event.Finger, TouchPhase::Began, event.Position});
        return;
    }
    // The finger lifted and came down again in the frame in which it began. Forgetting the tap
    // lets the touch go on as one.
    if (event.What == Kind::TouchBegin) std::erase(devices.Tapped, event.Finger);
    touch->Delta += event.Position - touch->Position;
    touch->Position = event.Position;
    // A touch that began in this frame stays `Began` however far it moves; a stationary one
    // becomes `Moved`.
    if (event.What == Kind::TouchEnd)
        EndTouch(*touch);
    else if (touch->Phase == TouchPhase::Stationary)
        touch->Phase = TouchPhase::Moved;
}

void ReleaseAll() {
    // Must come before the reset, which would leave no held keys to report as released.
    devices.Released |= devices.Held;
    devices.Held.reset();
    for (Touch& touch : devices.Touches) EndTouch(touch);
}

float KeyAxis(KeyCode negative, KeyCode negativeArrow, KeyCode positive, KeyCode positiveArrow) {
    // Opposite keys cancel out: D with A gives 1 - 1 = 0, while D with the right arrow is still 1.
    return static_cast<float>((IsHeld(positive) || IsHeld(positiveArrow)) -
                              (IsHeld(negative) || IsHeld(negativeArrow)));
}

} // namespace

bool IsHeld(KeyCode key) {
    // A press shorter than a frame still counts as held in that frame.
    return Test(devices.Held, key) || Test(devices.Pressed, key);
}

bool WasPressed(KeyCode key) {
    return Test(devices.Pressed, key);
}

bool WasReleased(KeyCode key) {
    return Test(devices.Released, key);
}

Vec2 PointerPosition() {
    return devices.Captured ? Vec2(Screen::Size()) / 2.0f : devices.Pointer;
}

Vec2 PointerDelta() {
    return devices.PointerDelta;
}

float Axis(std::string_view name) {
    if (name == "Horizontal") return KeyAxis(KeyCode::A, KeyCode::LeftArrow, KeyCode::D, KeyCode::RightArrow);
    if (name == "Vertical") return KeyAxis(KeyCode::S, KeyCode::DownArrow, KeyCode::W, KeyCode::UpArrow);
    // The mouse axes do not pass through `Test`, so typing silences the key axes but not these.
    if (name == "Mouse X") return devices.PointerDelta.x * AxisPerUnit;
    if (name == "Mouse Y") return devices.PointerDelta.y * AxisPerUnit;
    if (name == "Mouse ScrollWheel") return devices.Wheel * AxisPerUnit;
    return 0;
}

std::span<const Touch> Touches() {
    return devices.Touches;
}

std::span<const InputEvent> Events() {
    return devices.Events;
}

void SetWithheld(KeyCode key, bool withheld) {
    if (IsKnown(key)) devices.Withheld[static_cast<std::size_t>(key)] = withheld;
}

void SetTyping(bool typing) {
    devices.Typing = typing;
}

bool IsTyping() {
    return devices.Typing;
}

void SetPointerCaptured(bool captured) {
    devices.Captured = captured;
}

bool IsPointerCaptured() {
    return devices.Captured;
}

void Post(InputEvent event) {
    devices.Posted.push_back(std::move(event));
}

void Apply(InputEvent event) {
    const bool isKey = event.What == Kind::KeyDown || event.What == Kind::KeyUp;
    const bool hasPointerPosition = event.What == Kind::PointerMove || (isKey && IsMouseButton(event.Key));
    // A button event moves the pointer too, so a click counts where it happened even without a
    // move before it.
    if (hasPointerPosition) devices.Pointer = event.Position;
    // Real keys and touches stay visible to widgets during capture, and the hidden events still
    // update the state below.
    if (devices.Captured && (hasPointerPosition || event.What == Kind::Wheel)) event.HiddenFromWidgets = true;

    switch (event.What) {
    case Kind::KeyDown:
    case Kind::KeyUp: SetKey(event.Key, event.What == Kind::KeyDown); break;
    case Kind::PointerMove: devices.PointerDelta += event.Delta; break;
    case Kind::Wheel: devices.Wheel += event.Delta.y; break;
    case Kind::TouchBegin:
    case Kind::TouchMove:
    case Kind::TouchEnd: ApplyTouch(event); break;
    case Kind::FocusLost: ReleaseAll(); break;
    case Kind::KeyRepeat:
    case Kind::Text: break;
    }
    // Comes last because the event is moved away here. Repeats and text change no device state and
    // are found in this list alone.
    devices.Events.push_back(std::move(event));
}

void BeginFrame() {
    devices.Pressed.reset();
    devices.Released.reset();
    devices.PointerDelta = {};
    devices.Wheel = 0;
    devices.Events.clear();
    // Runs before the loop below marks new endings, so that each ending is seen for one frame. A
    // tap in frame 5 is `Began` in 5, `Ended` in 6 and gone in 7.
    std::erase_if(devices.Touches, [](const Touch& touch) { return touch.Phase == TouchPhase::Ended; });
    for (Touch& touch : devices.Touches) {
        touch.Phase = std::erase(devices.Tapped, touch.Finger) > 0 ? TouchPhase::Ended : TouchPhase::Stationary;
        touch.Delta = {};
    }
    // Follows the clearing above, so that the presses and movement of posted events count for the
    // new frame.
    for (InputEvent& event : devices.Posted) Apply(std::move(event));
    devices.Posted.clear();
}

void Reset() {
    // Typing, pointer capture and withheld keys go back to their defaults as well.
    devices = {};
}

} // namespace engine::Input
