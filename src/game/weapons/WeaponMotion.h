#pragma once

#include "game/framework/Callbacks.h"

// What moves the first-person weapon from outside: the kick, the sway, and lowering it for a switch.
namespace game {

class Mobile;
class WeaponController;

/// Kicks the view up with each shot and lets it settle.
class WeaponRecoil : public Component {
public:
    static void Describe(TypeInfo<WeaponRecoil>& type);

    void AddRecoil(float howMuch);

    Ref<Transform> RecoilTransform;
    float RecoilSpeed = 10;
    /// Degrees about the x axis.
    float MaxRecoil = -60;
    float ReturnSpeed = 5;

private:
    void OnUpdate() override;

    float activeRecoil = 0;
    Quat lastRotation;
};

/// The point that one type of weapon sways about.
struct WeaponPivotPoint {
    static void Describe(TypeInfo<WeaponPivotPoint>& type);

    TypeOfWeapon Weapon = TypeOfWeapon::None;
    Ref<Transform> Parrent;
    bool Enabled = true;
};

/// Lets the weapon trail behind the look.
class WeaponPivotAnimation : public Component {
public:
    static void Describe(TypeInfo<WeaponPivotAnimation>& type);

    Ref<game::WeaponController> WeaponController;
    Ref<Transform> MainAttachPoint;
    Ref<Transform> WeaponAttachPoint;
    std::vector<WeaponPivotPoint> PivotPoints;
    WeaponPivotPoint DefaultPivot;
    Ref<Mobile> mobile;
    /// In degrees.
    Vec2 MinLimit;
    Vec2 MaxLimit;
    float SpeedPower = 2;

private:
    void OnCreate() override;
    void OnLateUpdate() override;
    void BeforeChange(TypeOfWeapon type);
    void AfterChange(TypeOfWeapon type);

    Ref<Transform> CurrentPivot;
    WeaponPivotPoint CurrentPivotInfo;
    Vec2 DeltaTransform;
};

/// Swings the first-person holder out of sight and back.
class WeaponUpDown : public Component {
public:
    static void Describe(TypeInfo<WeaponUpDown>& type);

    void DownWeapon();
    void UpWeapon();

    /// The raised angles, then the lowered ones.
    std::vector<Vec3> Rotations;

private:
    void OnLoaded() override;
    Routine UpDown(Vec3 current, Vec3 target);
};

} // namespace game
