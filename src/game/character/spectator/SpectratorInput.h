#pragma once

#include "game/character/input/InputHub.h"

namespace game {

/// The spectator's input. On a touch screen its keys come from on-screen buttons alone, and last for one frame.
class SpectratorInput : public InputHub {
public:
    static void Describe(TypeInfo<SpectratorInput>& type);

    bool GetKey(KeyCode key) const;
    bool GetKeyDown(KeyCode key) const;
    void SetKey(const std::string& name) { AddOnce(keys, KeyNamed(name)); }
    void SetKeyDown(const std::string& name) { AddOnce(keysDown, KeyNamed(name)); }
    void SetWalkVector(Vec2 walk);
    void SetWalkToZero() { Walk = {}; }
    void SetMouse(Vec2 look);
    void StopMouse() { Mouse = {}; }
    /// This frame's length in sixtieths of a second.
    static float Delta() { return Time::Delta() * 60; }

    /// In keyboard mode the wheel flies forward and back.
    bool AllowMouseScroll = false;

private:
    void OnUpdate() override;
    void OnLateUpdate() override { keys.clear(); }
    void OnDisable() override { Mouse = Walk = {}; }
    void ReadKeyboardAndMouse();
};

} // namespace game
