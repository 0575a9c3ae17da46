#pragma once

#include "game/character/view/Orbit.h"
#include "game/framework/Callbacks.h"

namespace engine {
class RigidBody;
}

namespace game {

class SpectratorCamera;
class SpectratorInput;

/// Base of the spectator's three views. Each is enabled only in its own mode.
class SpectratorView : public Component {
public:
    static void Describe(TypeInfo<SpectratorView>& type);

    Ref<SpectratorCamera> Spectrator;
    Ref<SpectratorInput> input;
    Ref<Transform> CameraTransform;

protected:
    explicit SpectratorView(Person mode) : mode(mode) {}
    void OnCreate() override;
    /// The mode or the watched player has changed.
    virtual void Refresh() {}

private:
    Person mode;
};

/// Free flight.
class SpectratorMouse : public SpectratorView {
public:
    static void Describe(TypeInfo<SpectratorMouse>& type);

    SpectratorMouse() : SpectratorView(Person::FreeFly) {}

    Ref<RigidBody> rg;
    float Speed = 20;
    Vec2 smoothing{3};
    /// The whole range of the yaw and the pitch; 360 is no limit.
    Vec2 clampInDegrees{360, 180};
    /// Yaw, and pitch with positive looking up.
    Vec2 mouseAbsolute;

private:
    void OnUpdate() override;
    void OnFixedUpdate() override;
    void Refresh() override;

    Vec2 smoothMouse;
};

/// Through the watched player's eyes.
class SpectratorFirstPerson : public SpectratorView {
public:
    SpectratorFirstPerson() : SpectratorView(Person::FirstPerson) {}

private:
    void OnLateUpdate() override;
};

/// Circling the watched player.
class SpectratorThirdPerson : public SpectratorView {
public:
    static void Describe(TypeInfo<SpectratorThirdPerson>& type);

    SpectratorThirdPerson() : SpectratorView(Person::ThirdPerson) {}

    Orbit Rig;
    float zoomSpeed = 5;

private:
    void OnLateUpdate() override;
    void Refresh() override { Rig.x = Rig.y = 0; }
};

} // namespace game
