/*
 * Gathers what input hubs have in common: rebinding of keys, look sensitivity, and the reading of
 * mouse, joystick, keyboard and touch. Sensitivity is cached from the preferences, when the hub is
 * enabled and then on a timer, and SmoothedLook applies it with its signs. The touch and axis
 * readers return raw amounts, which a derived hub can put into local_mouse before it calls
 * SmoothedLook. Key presses collect in keysDown until the world's settle phase empties it.
 */
#include "game/character/input/InputHub.h"

#include "engine/input/Input.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Screen.h"
#include "engine/scene/World.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/TranslatedText.h"
#include "game/profile/SaveController.h"
#include "game/social/kick/PlayerActiveController.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace game {

REGISTER_COMPONENT(InputHub, Component);

namespace {

constexpr float LeastSensitivity = 0.1f;
constexpr int MostSmoothSteps = 20;
constexpr float ReferenceFrameRate = 60;

} // namespace

Vec2 LookSensitivityPreference() {
    // The limit holds for each axis by itself, so a stored 0.02 becomes 0.1 and the other axis
    // stays as it is.
    return glm::max(Vec2(Preferences::GetFloat("Sensitivity X", 1), Preferences::GetFloat("Sensitivity Y", 1)),
                    LeastSensitivity);
}

Vec2 LookSignPreference() {
    return {MonoExtensions::GetBool("InvertX") ? -1 : 1, MonoExtensions::GetBool("InvertY") ? -1 : 1};
}

void ReportLooking() {
    if (PlayerActiveController::instance) PlayerActiveController::instance->UpdateMouseTime();
}

void ReportMoving() {
    if (PlayerActiveController::instance) PlayerActiveController::instance->UpdatePlayerMoveTime();
}

void InputHub::Describe(TypeInfo<InputHub>& type) {
    type.Field("Platform", &InputHub::Platform)
        .Field("SensitivityPower", &InputHub::SensitivityPower)
        .Field("MouseLookSmoothSteps", &InputHub::MouseLookSmoothSteps)
        .Field("MouseLookSmoothWeight", &InputHub::MouseLookSmoothWeight)
        .State("Walk", &InputHub::Walk)
        .State("Mouse", &InputHub::Mouse)
        .State("CurrentTouch", &InputHub::CurrentTouch)
        .Action("UpdateSensetivity", &InputHub::UpdateSensetivity);
}

void InputHub::OnCreate() {
    World::Current().SettlePhase.Add(this, [this] { keysDown.clear(); });
    // The method is named by text, so a rename has to reach this string as well.
    InvokeEvery("UpdateSensetivity", 1, 1);
}

void InputHub::OnEnable() {
    // Without this the hub would run on old values until the timer next fires.
    UpdateSensetivity();
}

void InputHub::UpdateSensetivity() {
    Sensitivity = LookSensitivityPreference();
    MouseLookSensitivity = Sensitivity * LookSignPreference();
}

std::string KeyCaption(KeyCode key) {
    switch (key) {
    case KeyCode::Mouse0: return Translate("keys.mouseLeft");
    case KeyCode::Mouse1: return Translate("keys.mouseRight");
    case KeyCode::Mouse2: return Translate("keys.mouseMiddle");
    case KeyCode::LeftShift: return "Shift";
    case KeyCode::LeftControl: return "Ctrl";
    case KeyCode::LeftAlt: return "Alt";
    case KeyCode::RightControl: return "Right Ctrl";
    case KeyCode::Return: return "Enter";
    default: break;
    }
    const std::string name = KeyName(key);
    std::string caption;
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto at = static_cast<unsigned char>(name[i]);
        // A space goes only between a lower-case letter and a capital, so a run of capitals stays
        // together. The casts matter because the character tests are undefined for negative
        // values.
        if (i > 0 && std::isupper(at) && std::islower(static_cast<unsigned char>(name[i - 1]))) caption += ' ';
        caption += name[i];
    }
    return caption;
}

KeyCode InputHub::KeyNamed(const std::string& name) {
    const std::optional<KeyCode> key = ParseKey(name);
    if (!key) throw std::invalid_argument("there is no key " + name);
    return *key;
}

bool InputHub::Has(const std::vector<KeyCode>& list, KeyCode key) {
    return std::ranges::find(list, key) != list.end();
}

void InputHub::AddOnce(std::vector<KeyCode>& list, KeyCode key) {
    if (!Has(list, key)) list.push_back(key);
}

// Looks up in two steps: the default key gives the action's name, and that name gives the saved
// key. If W is the default of an action saved with UpArrow, W yields UpArrow. A key that fails
// either step, or a missing save controller, yields the key itself.
KeyCode InputHub::Bound(KeyCode key) {
    if (!SaveController::instance) return key;
    const InputList& bindings = SaveController::instance->Data.Input;
    const auto action = bindings.DefaultKeys.find(key);
    if (action == bindings.DefaultKeys.end()) return key;
    const auto saved = bindings.InputSaved.find(action->second);
    return saved == bindings.InputSaved.end() ? key : saved->second;
}

Vec2 InputHub::SmoothedLook() {
    MouseLookSmoothSteps = Clamp(MouseLookSmoothSteps, 1, MostSmoothSteps);
    MouseLookSmoothWeight = Clamp01(MouseLookSmoothWeight);
    std::vector<Vec2>& samples = MouseLookSmoothBuffer;
    while (std::ssize(samples) > MouseLookSmoothSteps) samples.erase(samples.begin());
    samples.push_back(local_mouse);

    Vec2 sum;
    float weights = 0;
    float weight = 1;
    // Runs from the newest sample back and leaves out the oldest. The buffer is trimmed before the
    // push and can hold one sample more than MouseLookSmoothSteps, so at most that many are
    // averaged. A lone first sample gives zero.
    for (std::size_t i = samples.size() - 1; i > 0; --i) {
        sum += samples[i] * weight;
        weights += weight;
        // Scaled by frame time so that smoothing covers a similar span at different rates: a
        // weight of 0.5 stays 0.5 at 60 frames a second, becomes 1 at 120 and 0.25 at 30.
        weight *= MouseLookSmoothWeight / (Time::Delta() * ReferenceFrameRate);
    }
    const Vec2 average = sum / std::max(weights, 1.0f);
    // A frame time of zero makes the weights infinite; the look is then zero for that frame
    // instead of spoiling the view angles.
    return Vec2(std::isfinite(average.x) ? average.x : 0, std::isfinite(average.y) ? average.y : 0) *
           MouseLookSensitivity;
}

Vec2 InputHub::DegreesPerPixel() const {
    const Vec2 wholeScreen = Vec2(1920, 1080) * 0.25f;
    // Dividing by the screen size makes a swipe across the whole screen turn equally far at
    // different resolutions. With a power of 0.3 the full width is 480 * 0.3 = 144 degrees, and
    // the full height 81.
    return SensitivityPower * wholeScreen / Vec2(Screen::Size());
}

Vec2 InputHub::SampleLookTouch() {
    const std::span<const Touch> touches = Input::Touches();
    auto look = std::ranges::find_if(
        touches, [&](const Touch& touch) { return touch.Finger == CurrentTouch && touch.Phase != TouchPhase::Ended; });
    // A new finger is taken only in the frame it comes down, so one that slides over from the left
    // half never starts to look. A finger already followed may go anywhere until it lifts.
    if (look == touches.end()) {
        const Vec2 size(Screen::Width() / 2, Screen::Height());
        look = std::ranges::find_if(touches, [&](const Touch& touch) {
            const Vec2 at = touch.Position - Vec2(size.x, 0);
            return touch.Phase == TouchPhase::Began && at.x >= 0 && at.x < size.x && at.y >= 0 && at.y < size.y;
        });
    }
    CurrentTouch = look == touches.end() ? NoTouch : look->Finger;
    return look == touches.end() ? Vec2() : look->Delta * DegreesPerPixel();
}

Vec2 InputHub::JoystickLookOr(Vec2 fallback) {
    const Vec2 stick(Input::Axis("Mouse XJoy"), Input::Axis("Mouse YJoy"));
    // The stick replaces the fallback and is not added to it, so the two never sum.
    return stick == Vec2() ? fallback : stick;
}

Vec2 InputHub::MouseAxes() {
    return {Input::Axis("Mouse X"), Input::Axis("Mouse Y")};
}

Vec2 InputHub::WalkKeys() {
    const auto held = [](KeyCode key) { return Input::IsHeld(Bound(key)); };
    // Opposite keys do not cancel: A wins over D, and W over S. Diagonals are not normalized, so W
    // with D gives (1, 1).
    return {held(KeyCode::A) ? -1 : held(KeyCode::D) ? 1 : 0, held(KeyCode::W) ? 1 : held(KeyCode::S) ? -1 : 0};
}

} // namespace game
