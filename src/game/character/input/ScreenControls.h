#pragma once

#include "engine/input/KeyCode.h"
#include "game/Game.h"

namespace engine {
class Text;
class Button;
} // namespace engine

namespace game {

/// Whether the player uses the on-screen controls rather than a keyboard and mouse. The application sets it.
inline bool UsesTouchControls = false;

/// Switches its object off unless the player uses that kind of control.
class ShownWithControls : public Component {
public:
    static void Describe(TypeInfo<ShownWithControls>& type);

    /// True for a touch control, false for a key hint.
    bool Touch = true;

private:
    void OnCreate() override;
};

/// Lets a key press an on-screen button for as long as this object is active, even when the button itself is hidden.
class KeyButton : public Component {
public:
    static void Describe(TypeInfo<KeyButton>& type);

    /// Its default; the player's binding of it is what is pressed.
    KeyCode Key = KeyCode::None;
    Ref<Button> Target;

private:
    void OnCreate() override;
    void OnDisable() override { Release(); }
    void Poll();
    void Release();

    bool held = false;
};

/// Shows on a key hint's cap the key that the player has bound in place of `Key`.
class BoundKeyCap : public Component {
public:
    static void Describe(TypeInfo<BoundKeyCap>& type);

    /// None for a hint of a key that cannot be rebound.
    KeyCode Key = KeyCode::None;
    Ref<Text> Cap;

private:
    void OnCreate() override;
    void OnUpdate() override;

    std::string defaultCap;
    /// The key whose name the cap shows; none before the first frame.
    KeyCode shownKey = KeyCode::None;
};

/// Keeps the mouse pointer free for as long as its object is active: for a panel that opens over the game view.
class FreesPointer : public Component {
public:
    static bool IsAnyActive() { return active > 0; }

private:
    void OnEnable() override { ++active; }
    void OnDisable() override { --active; }

    static inline int active = 0;
};

} // namespace game
