#pragma once

#include "game/character/Mobile.h"
#include "network/VelmoraSyncView.h"

namespace game {

class AimController;
class ModelController;

/// Base of the look components: their links, and the blend of the model's weapon angle on remote copies.
class LookBase : public Component {
public:
    static void Describe(TypeInfo<LookBase>& type);

    /// Eases the model's "WeaponDegree" to the owner's value.
    void SyncDegree(float v);

    Ref<VelmoraSyncView> RView;
    Ref<Mobile> mobile;
    Ref<game::ModelController> ModelController;
    Ref<game::AimController> AimController;
    /// What it turns.
    Ref<Transform> tr;
    /// It acts only while the hub has this input type.
    InputType myInput = InputType::Normal;
    /// The weapon angle as last worked out.
    float VSynced = 0;

protected:
    /// The weapon angle of a level view.
    static constexpr float LevelDegree = 0.1f;

private:
    Routine BlendDegree(float target);

    RoutineHandle blend;
};

enum class RotationAxes { MouseXAndY, MouseX, MouseY };

/// The first-person look: one turns the body and another tilts the head.
class MouseLock : public LookBase {
public:
    static void Describe(TypeInfo<MouseLock>& type);

    RotationAxes axes = RotationAxes::MouseXAndY;
    /// The pitch range that maps to the weapon angle.
    float minimumY = -60;
    float maximumY = 60;
    /// The pitch stays within plus and minus its y.
    Vec2 clampInDegrees{360, 180};

    float Yaw = 0;
    /// Positive looks up.
    float Pitch = 0;
    /// The weapon angle has changed since it was last sent.
    bool NeedReSync = false;

private:
    void OnCreate() override { SetEnabled(RView->IsMine()); }
    void OnEnable() override;
    void OnUpdate() override;
    void OnLateUpdate() override;
    void UpdateWeaponDegree();
};

} // namespace game
