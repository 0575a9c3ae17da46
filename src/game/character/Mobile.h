#pragma once

#include "game/character/input/InputHub.h"
#include "network/VelmoraSyncView.h"

namespace game {

class CurrentMenu;
class PlayerRules;

enum class InputType { Normal, Car, Helicopter };

/// The on-screen controls of one input type.
struct MainInterface {
    static void Describe(TypeInfo<MainInterface>& type);

    game::InputType InputType = game::InputType::Normal;
    Ref<SceneObject> Main;
};

/// Two keys that act as one axis.
struct KeyAxis {
    static void Describe(TypeInfo<KeyAxis>& type);

    std::string AxisName;
    KeyCode Positive = KeyCode::None;
    KeyCode Negative = KeyCode::None;
};

/// An on-screen button that code shows and hides by name.
struct NamedButton {
    static void Describe(TypeInfo<NamedButton>& type);

    std::string Name;
    Ref<SceneObject> Show;
    bool Active = false;
};

/// The one place where a character's components ask for input. Only the local player's copy runs.
class Mobile : public InputHub {
public:
    static void Describe(TypeInfo<Mobile>& type);

    /// Held. The mouse buttons count only when an on-screen control reports them.
    bool GetKey(KeyCode key) const;
    /// Pressed in this frame; never while the key-press lock is on.
    bool GetKeyDown(KeyCode key) const;
    float GetAxis(std::string_view name) const;

    // Reports from on-screen controls, by key name.
    void SetKey(const std::string& name);
    void SetKeyDown(const std::string& name);
    void SetKeyUp(const std::string& name);
    void SetMove(Vec2 walk);
    void StopMove() { Walk = {}; }
    void Run();
    void StopRun();
    /// Accepted and ignored: the look comes from the look touch.
    void SetMouse(Vec2) {}
    void StopMouse() {}

    void ShowButton(const std::string& name) { SwitchButton(name, true); }
    void HideButton(const std::string& name) { SwitchButton(name, false); }
    /// Shows the on-screen controls of the active input type.
    void UpdateInterface();
    void OpenGame();
    void OpenMenu();
    void OpenShop();

    Ref<VelmoraSyncView> RView;
    Ref<PlayerRules> MyRules;
    Ref<Transform> tr;
    Ref<SceneObject> FirstCam;
    /// The on-screen controls.
    Ref<SceneObject> AndroidKeys;
    /// A component that stays active, for others to run routines on.
    Ref<Component> AlwaysActiveHost;
    InputType InputNaw = InputType::Normal;
    std::vector<MainInterface> MainInterfaces;
    std::vector<KeyAxis> Axises;
    std::vector<NamedButton> Buttons;

    Ref<CurrentMenu> MenuController;
    bool RunNaw = false;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDisable() override;
    bool IsInputLocked() const;
    void ReadKeyboardAndMouse();
    void ApplyRunKey();
    void SwitchButton(const std::string& name, bool active);
};

} // namespace game
