/*
 * Moves, turns and scales transforms frame by frame, using references and speeds that content
 * fills in. Rotator and AutoRotation accumulate angles through the same helper, and the two camera
 * components do nothing while no camera is found. AutoPosition and AutoRotation build on
 * OwnerDriven, whose OnStart disables them on clients that must not drive the object, so an
 * override of OnStart has to call the base.
 */
#include "game/scenery/Movers.h"

#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"

namespace game {

REGISTER_COMPONENT(Rotator, Component);
REGISTER_COMPONENT(SyncTransform, Component);
REGISTER_COMPONENT(StaticPosition, Component);
REGISTER_COMPONENT(AttachToCamera, Component);
REGISTER_COMPONENT(FaceToCamera, Component);
REGISTER_COMPONENT(OwnerDriven, Component);
REGISTER_COMPONENT(AutoPosition, OwnerDriven);
REGISTER_COMPONENT(AutoRotation, OwnerDriven);
REGISTER_COMPONENT(ScaleAnimation, Component);
REGISTER_COMPONENT(RotationTest, Component);

namespace {

Vec3 TurnedFurther(Vec3 angles, Vec3 degreesPerSecond) {
    // The remainder follows the sign of 360, so angles stay bounded for negative speeds too: 10
    // degrees turned by -20 gives 350.
    return glm::mod(angles + degreesPerSecond * Time::Delta(), 360.0f);
}

} // namespace

void Rotator::Describe(TypeInfo<Rotator>& type) {
    type.Field("Rotate", &Rotator::Rotate).Field("Rotated", &Rotator::Rotated).Field("rotate", &Rotator::rotate);
}

void Rotator::OnUpdate() {
    Rotated = TurnedFurther(Rotated, Rotate);
    rotate->SetLocalEuler(Rotated);
}

void SyncTransform::Describe(TypeInfo<SyncTransform>& type) {
    type.Field("Target", &SyncTransform::Target).Field("tr", &SyncTransform::tr);
}

void StaticPosition::Describe(TypeInfo<StaticPosition>& type) {
    type.Field("tr", &StaticPosition::tr).Field("identity", &StaticPosition::identity);
}

void AttachToCamera::Describe(TypeInfo<AttachToCamera>& type) {
    type.Field("CameraToAttach", &AttachToCamera::CameraToAttach)
        .Field("Attached", &AttachToCamera::Attached)
        .Field("Transformate", &AttachToCamera::Transformate);
}

void AttachToCamera::OnUpdate() {
    // Until a camera is found the search repeats each frame, beginning with the call from
    // OnCreate.
    if (!CameraToAttach) CameraToAttach = Camera::Main();
    if (!CameraToAttach) return;
    // A transform set by content is kept, so the position followed need not be the camera's own.
    if (!Attached) Attached = CameraToAttach->GetTransform();
    Transformate->SetPosition(Attached->Position());
}

void FaceToCamera::Describe(TypeInfo<FaceToCamera>& type) {
    type.Field("tr", &FaceToCamera::tr).Field("Lock", &FaceToCamera::Lock);
}

void FaceToCamera::OnLateUpdate() {
    const Ref<Camera> camera = Camera::Main();
    if (!camera) return;
    Vec3 angles = ToEuler(Facing(camera->GetTransform().Position() - tr->Position()));
    if (Lock == LockDirection::LockX) angles.x = 0;
    if (Lock == LockDirection::LockY) angles.y = 0;
    tr->SetEuler(angles);
}

void OwnerDriven::Describe(TypeInfo<OwnerDriven>& type) {
    type.Field("RView", &OwnerDriven::RView).Field("Network", &OwnerDriven::Network);
}

void AutoPosition::Describe(TypeInfo<AutoPosition>& type) {
    type.Field("Movement", &AutoPosition::Movement)
        .Field("Target", &AutoPosition::Target)
        .Field("Normal", &AutoPosition::Normal)
        .Field("TimeToMove", &AutoPosition::TimeToMove)
        .Field("WaitTime", &AutoPosition::WaitTime);
}

void AutoPosition::OnStart() {
    // Both ends are read once, before Movement is placed, so the path stays fixed even if a marker
    // moves along with it.
    target = Target->Position();
    normal = Normal->Position();
    Movement->SetPosition(normal);
    // The base call may disable the component, so it comes after the placing; clients that do not
    // drive the object still start it at Normal.
    OwnerDriven::OnStart();
}

void AutoPosition::OnLateUpdate() {
    // The pause is a start time in the future. With TimeToMove 5 and WaitTime 1, progress begins
    // at -0.2 after a turn, the position is left alone until it passes 0, and the next turn
    // follows once it exceeds 1.
    const auto progress = static_cast<float>(Time::Now() - StartTime) / TimeToMove;
    if (progress > 0) Movement->SetPosition(ToTarget ? Lerp(normal, target, progress) : Lerp(target, normal, progress));
    if (progress <= 1) return;
    ToTarget = !ToTarget;
    StartTime = Time::Now() + WaitTime;
}

void AutoRotation::Describe(TypeInfo<AutoRotation>& type) {
    type.Field("tr", &AutoRotation::tr)
        .Field("rg", &AutoRotation::rg)
        .Field("RigidbodyMode", &AutoRotation::RigidbodyMode)
        .Field("Rotation", &AutoRotation::Rotation)
        .Field("RotationNaw", &AutoRotation::RotationNaw);
}

void AutoRotation::OnLateUpdate() {
    RotationNaw = TurnedFurther(RotationNaw, Rotation);
    // The body's angles are set in the world, those of the plain transform relative to its parent.
    if (RigidbodyMode)
        rg->GetTransform().SetEuler(RotationNaw);
    else
        tr->SetLocalEuler(RotationNaw);
}

void ScaleAnimation::Describe(TypeInfo<ScaleAnimation>& type) {
    type.Field("TRForScale", &ScaleAnimation::TRForScale)
        .Field("maxValue", &ScaleAnimation::maxValue)
        .Field("one", &ScaleAnimation::one);
}

void ScaleAnimation::OnUpdate() {
    const auto minutes = static_cast<float>(Time::SinceSceneLoad() / 60);
    // With the default maxValue of 1.13, the scale stays 1 for the first 60 seconds, is 1.1 at 66
    // seconds and stops growing at 67.8. A maxValue below 1 wins over the lower bound, as it is
    // applied last.
    TRForScale->SetLocalScale(one * std::min(std::max(minutes, 1.0f), maxValue));
}

void RotationTest::Describe(TypeInfo<RotationTest>& type) {
    type.Field("MyTransform", &RotationTest::MyTransform)
        .Field("Parrent", &RotationTest::Parrent)
        .Field("StaticParrent", &RotationTest::StaticParrent);
}

void RotationTest::OnUpdate() {
    const auto heading = [](const Transform& transform) { return ProjectOnPlane(transform.Forward(), Axis::Up); };
    // Flattening both directions first keeps pitch out of the result.
    MyTransform->SetRotation(RotationBetween(heading(*StaticParrent), heading(*Parrent)));
}

} // namespace game
