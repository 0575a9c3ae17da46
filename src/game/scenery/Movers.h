#pragma once

#include "game/Game.h"
#include "network/VelmoraSyncView.h"

namespace engine {
class Camera;
class RigidBody;
} // namespace engine

namespace game {

// Small components that turn, move or scale scenery.

/// Turns a transform steadily.
class Rotator : public Component {
public:
    static void Describe(TypeInfo<Rotator>& type);

    /// Degrees a second.
    Vec3 Rotate;
    Vec3 Rotated;
    Ref<Transform> rotate;

private:
    void OnUpdate() override;
};

/// Keeps `tr` where `Target` is.
class SyncTransform : public Component {
public:
    static void Describe(TypeInfo<SyncTransform>& type);

    Ref<Transform> Target, tr;

private:
    void OnCreate() override { OnLateUpdate(); }
    void OnLateUpdate() override { tr->SetPosition(Target->Position()); }
};

/// Keeps `tr` at one rotation in the world, whatever its parents do.
class StaticPosition : public Component {
public:
    static void Describe(TypeInfo<StaticPosition>& type);

    Ref<Transform> tr;
    Quat identity;

private:
    void OnUpdate() override { tr->SetRotation(identity); }
    void OnLateUpdate() override { OnUpdate(); }
};

/// Keeps a transform where a camera is; by default the main one.
class AttachToCamera : public Component {
public:
    static void Describe(TypeInfo<AttachToCamera>& type);

    Ref<Camera> CameraToAttach;
    Ref<Transform> Attached, Transformate;

private:
    void OnCreate() override { OnUpdate(); }
    void OnUpdate() override;
};

enum class LockDirection { None, LockX, LockY };

/// Turns a transform towards the main camera.
class FaceToCamera : public Component {
public:
    static void Describe(TypeInfo<FaceToCamera>& type);

    Ref<Transform> tr;
    /// The angle that stays 0.
    LockDirection Lock = LockDirection::None;

private:
    void OnLateUpdate() override;
};

/// Base of scenery that, with `Network`, moves only on its owner's client.
class OwnerDriven : public Component {
public:
    static void Describe(TypeInfo<OwnerDriven>& type);

    Ref<VelmoraSyncView> RView;
    bool Network = false;

protected:
    void OnStart() override { SetEnabled(!Network || RView->IsMine()); }
};

/// Moves back and forth between two points, pausing at each.
class AutoPosition : public OwnerDriven {
public:
    static void Describe(TypeInfo<AutoPosition>& type);

    Ref<Transform> Movement, Target, Normal;
    float TimeToMove = 5;
    float WaitTime = 1;

private:
    void OnStart() override;
    void OnLateUpdate() override;

    Vec3 target, normal;
    double StartTime = 0;
    bool ToTarget = false;
};

/// Turns a transform, or a body, steadily.
class AutoRotation : public OwnerDriven {
public:
    static void Describe(TypeInfo<AutoRotation>& type);

    Ref<Transform> tr;
    Ref<RigidBody> rg;
    bool RigidbodyMode = false;
    /// Degrees a second.
    Vec3 Rotation{0, 180, 0};
    Vec3 RotationNaw;

private:
    void OnLateUpdate() override;
};

/// Grows a transform a little once the scene is a minute old.
class ScaleAnimation : public Component {
public:
    static void Describe(TypeInfo<ScaleAnimation>& type);

    Ref<Transform> TRForScale;
    float maxValue = 1.13f;
    Vec3 one{1};

private:
    void OnUpdate() override;
};

/// Shows the level turn from one transform's heading to another's.
class RotationTest : public Component {
public:
    static void Describe(TypeInfo<RotationTest>& type);

    Ref<Transform> MyTransform, Parrent, StaticParrent;

private:
    void OnUpdate() override;
};

} // namespace game
