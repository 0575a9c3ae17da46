#pragma once

#include "game/character/view/MouseLock.h"
#include "game/character/view/Orbit.h"

namespace game {

/// The third-person look: circles the character and turns it along; moves to its shoulder while aiming.
class MouseOrbit : public LookBase {
public:
    static void Describe(TypeInfo<MouseOrbit>& type);

    Orbit Rig;
    Ref<Transform> playerTransform;
    /// The points circled at ease and while aiming.
    Ref<Transform> Target, TargetAim;
    float initialAngleY = 0;

private:
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnLateUpdate() override;
    void AimChanged(bool aim);
    void SetWeaponDegree(float degree);

    Vec2 sensitivity;
};

} // namespace game
