/*
 * Turns mouse movement into yaw and pitch for the first-person view, and eases the model's weapon
 * angle on remote copies. OnUpdate gathers the angles, and OnLateUpdate applies those that axes
 * selects, provided the input type matches. A new weapon angle goes to the local animator and
 * raises NeedReSync, which SyncPlayerData polls and clears; SyncDegree is the receiving end.
 */
#include "game/character/view/MouseLock.h"

#include "engine/animation/Animator.h"
#include "game/character/AimController.h"
#include "game/character/ModelController.h"

#include <cmath>

namespace game {

REGISTER_COMPONENT(LookBase, Component);
REGISTER_COMPONENT(MouseLock, LookBase);

void LookBase::Describe(TypeInfo<LookBase>& type) {
    type.Field("RView", &LookBase::RView)
        .Field("mobile", &LookBase::mobile)
        .Field("ModelController", &LookBase::ModelController)
        .Field("AimController", &LookBase::AimController)
        .Field("tr", &LookBase::tr)
        .Field("myInput", &LookBase::myInput)
        .State("VSynced", &LookBase::VSynced)
        .Remote("SyncDegree", &LookBase::SyncDegree);
}

void LookBase::SyncDegree(float v) {
    // Stopped before the check, so even a refused value ends the running blend. NaN fails the <=
    // below and is refused.
    blend.Stop();
    // Well beyond looking straight up or down.
    constexpr float SteepestDegree = 10;
    if (ModelController->ModelAnimator && std::abs(v) <= SteepestDegree) blend = Start(BlendDegree(v));
}

Routine LookBase::BlendDegree(float target) {
    constexpr int Frames = 5;
    const Ref<Animator> animator = ModelController->ModelAnimator;
    const float from = animator->GetFloat("WeaponDegree");
    // From 0.1 to 0.6 the five frames write 0.2, 0.3, 0.4, 0.5 and 0.6. The animator is tested
    // again after each wait, in case the reference has become empty meanwhile.
    for (int frame = 1; frame <= Frames && animator; ++frame) {
        animator->SetFloat("WeaponDegree", Lerp(from, target, static_cast<float>(frame) / Frames));
        co_await NextFrame();
    }
}

void MouseLock::Describe(TypeInfo<MouseLock>& type) {
    type.Field("axes", &MouseLock::axes)
        .Field("minimumY", &MouseLock::minimumY)
        .Field("maximumY", &MouseLock::maximumY)
        .Field("clampInDegrees", &MouseLock::clampInDegrees)
        .State("Yaw", &MouseLock::Yaw)
        .State("Pitch", &MouseLock::Pitch);
}

void MouseLock::OnEnable() {
    // Goes on from where the spawn point or the other view left the character facing.
    Yaw = AngleDifference(0, tr->Euler().y);
}

void MouseLock::OnUpdate() {
    const Vec2 look = mobile->Mouse * (AimController->Aim ? 0.5f : 1.0f);
    if (look != Vec2()) ReportLooking();
    // The remainder keeps the sign: 350 + 20 becomes 10, and -350 - 20 becomes -10.
    Yaw = std::fmod(Yaw + look.x, 360.0f);
    Pitch = Clamp(Pitch + look.y, -clampInDegrees.y, clampInDegrees.y);
}

void MouseLock::OnLateUpdate() {
    if (myInput != mobile->InputNaw) return;
    switch (axes) {
    case RotationAxes::MouseX: tr->SetLocalEuler({0, Yaw, 0}); break;
    case RotationAxes::MouseY:
        UpdateWeaponDegree();
        tr->SetLocalEuler({-Pitch, 0, 0});
        break;
    case RotationAxes::MouseXAndY: tr->SetEuler({-Pitch, Yaw, 0}); break;
    }
}

void MouseLock::UpdateWeaponDegree() {
    if (!ModelController->ModelAnimator) return;
    // With the default limits a pitch of 30 gives 30 / 60 + 0.1 = 0.6, and one of -30 gives -0.4.
    // minimumY must be below zero and maximumY above it, or the sign flips or the divisor is zero.
    const float degree = Pitch / (Pitch > 0 ? -minimumY : maximumY) + LevelDegree;
    ModelController->ModelAnimator->SetFloat("WeaponDegree", degree);
    if (std::exchange(VSynced, degree) != degree) NeedReSync = true;
}

} // namespace game
