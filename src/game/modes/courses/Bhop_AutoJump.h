#pragma once

#include "game/Game.h"

namespace game {

class Mobile;

/// A switch that keeps the jump key pressed.
class Bhop_AutoJump : public Component {
public:
    static void Describe(TypeInfo<Bhop_AutoJump>& type);

    void ChangeJumpState();

    bool JumpActive = false;
    Ref<game::Mobile> Mobile;
    float JumpRepeatTime = 0.05f;
    /// Shown while the switch is on.
    Ref<SceneObject> JumpActiveIcon;

private:
    void OnCreate() override { JumpActiveIcon->SetActive(JumpActive); }
    void OnUpdate() override;

    /// When the next press is due.
    double LastJumpTime = 0;
    /// The switch is holding the key.
    bool Jumped = false;
};

} // namespace game
