#pragma once

#include "game/Game.h"

namespace engine {
class Text;
}

namespace game {

class BombController;
class PhysicsCaster;

/// A screen that opens on something clicked from close by, and holds the look still. It belongs on the character's
/// `Hud`.
class InspectScreen : public Component {
public:
    static void Describe(TypeInfo<InspectScreen>& type);
    static constexpr float Reach = 2;

    virtual void SetMenuActive(bool open);

    Ref<SceneObject> All;
    Ref<PhysicsCaster> Caster;
    bool MenuActive = false;

protected:
    /// Something within reach was clicked.
    virtual void Hited(const SceneObject& target) = 0;
    /// Runs in each frame while open; false, for something that has gone, closes the screen.
    virtual bool Follow() = 0;

private:
    void OnCreate() override { All->SetActive(false); }
    void OnStart() override;
    void OnUpdate() override;

    /// The click that closes the screen must not open it again.
    double closedAt = -1;
};

/// A bomb's timer and its wires.
class UI_BombUnplant : public InspectScreen {
public:
    static void Describe(TypeInfo<UI_BombUnplant>& type);

    /// Closes the screen, whatever comes of the cut.
    void CutWire(int wire);

    Ref<Text> BombTimer;

private:
    void Hited(const SceneObject& target) override;
    bool Follow() override;

    Ref<BombController> CurrentBomb;
};

} // namespace game
