#pragma once

#include "engine/input/KeyCode.h"
#include "game/Game.h"

namespace game {

/// How a key is written on a key cap for the player: mouse buttons in their language, modifiers by their usual short
/// names, and words apart ("Up Arrow").
std::string KeyCaption(KeyCode key);

/// PC is keyboard and mouse; Mobile is touch.
enum class PlatformInput { PC, Mobile };

/// The preferences "Sensitivity X" and "Sensitivity Y", each at least 0.1.
Vec2 LookSensitivityPreference();
/// -1 for each look axis that the player has inverted, else 1.
Vec2 LookSignPreference();
/// Tell the idle watchdog, when there is one, that the player is there.
void ReportLooking();
void ReportMoving();

/// What the character's and the spectator's input share: keys reported by on-screen buttons, and the look touch.
class InputHub : public Component {
public:
    static void Describe(TypeInfo<InputHub>& type);

    static constexpr int NoTouch = -1;

    /// The physical key that the player has bound in place of a default one: itself when none is.
    static KeyCode Bound(KeyCode key);

    /// How far the look touch turns the view, before sensitivity.
    Vec2 DegreesPerPixel() const;

    PlatformInput Platform = PlatformInput::Mobile;
    /// x strafes and y walks, each from -1 to 1; y is 2 while running.
    Vec2 Walk;
    /// This frame's look in degrees: x is yaw, y is pitch.
    Vec2 Mouse;
    /// The same, but zero outside the game view.
    Vec2 MouseRaw;
    /// The wheel, in keyboard mode.
    float DeltaDistance = 0;
    /// The finger that looks.
    int CurrentTouch = NoTouch;

    /// The sensitivity preference without its signs, read once a second.
    Vec2 Sensitivity{1};
    Vec2 SensitivityPower{0.3f};
    int MouseLookSmoothSteps = 10;
    float MouseLookSmoothWeight = 0.5f;

protected:
    void OnCreate() override;
    void OnEnable() override;

    /// Throws for a text that names no key.
    static KeyCode KeyNamed(const std::string& name);
    static void AddOnce(std::vector<KeyCode>& list, KeyCode key);
    static bool Has(const std::vector<KeyCode>& list, KeyCode key);
    /// The weighted average of the recent samples. Call it once a frame.
    Vec2 SmoothedLook();
    /// Follows the finger that came down in the right half of the screen, and gives its movement in degrees.
    Vec2 SampleLookTouch();
    /// Keyboard mode: the joystick's look axes when they move, else `fallback`.
    static Vec2 JoystickLookOr(Vec2 fallback);
    static Vec2 MouseAxes();
    /// Keyboard mode: the walk vector of the bound W, A, S and D.
    static Vec2 WalkKeys();

    std::vector<KeyCode> keys;
    std::vector<KeyCode> keysDown;
    /// The look sample before smoothing.
    Vec2 local_mouse;

private:
    void UpdateSensetivity();

    Vec2 MouseLookSensitivity{1};
    std::vector<Vec2> MouseLookSmoothBuffer;
};

} // namespace game
