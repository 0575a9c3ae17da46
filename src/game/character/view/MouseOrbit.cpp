/*
 * Runs the owner's third-person view: mouse movement turns the Rig, the body takes its yaw, and
 * the camera is placed around a point. Aiming cuts the distance to zero and replaces that point
 * with TargetAim, or the nearest reachable place before it. A changed weapon angle goes to the
 * animator and, through the inherited SyncDegree, to the remote copies; VSynced keeps it for
 * SyncPlayerData too.
 */
#include "game/character/view/MouseOrbit.h"

#include "engine/animation/Animator.h"
#include "game/character/AimController.h"
#include "game/character/ModelController.h"
#include "game/match/CurrentMenu.h"

namespace game {

REGISTER_COMPONENT(MouseOrbit, LookBase);

namespace {

constexpr float SensitivityDivisor = 3;
constexpr float NearestAtEase = 2;
constexpr float FarthestAtEase = 5;
constexpr float DistanceAfterAiming = 3;

} // namespace

void MouseOrbit::Describe(TypeInfo<MouseOrbit>& type) {
    type.Field("Rig", &MouseOrbit::Rig)
        .Field("playerTransform", &MouseOrbit::playerTransform)
        .Field("Target", &MouseOrbit::Target)
        .Field("TargetAim", &MouseOrbit::TargetAim)
        .Field("initialAngleY", &MouseOrbit::initialAngleY);
}

void MouseOrbit::OnCreate() {
    AimController->OnAimCameraChanged.Add(this, &MouseOrbit::AimChanged);
    Rig.distance = Rig.targetDistance = Rig.distanceMin;
    Rig.y = initialAngleY;
}

void MouseOrbit::OnEnable() {
    // OnLateUpdate turns the body to Rig.x, so without this a change of view would swing the
    // character round.
    Rig.x = playerTransform->Euler().y;
}

void MouseOrbit::OnStart() {
    sensitivity = LookSensitivityPreference() / SensitivityDivisor;
    SetEnabled(RView->IsMine());
}

void MouseOrbit::OnLateUpdate() {
    if (myInput != mobile->InputNaw) return;
    if (!mobile->MenuController->MouseLocked) {
        if (mobile->MouseRaw != Vec2()) ReportLooking();
        Rig.Turn(mobile->MouseRaw * sensitivity);
    }
    // Positive y looks down, the reverse of MouseLock's Pitch, so the divisors have the opposite
    // signs. With the default limits y = 30 gives 30 / -60 + 0.1 = -0.4, and y = -45 gives -45 /
    // -90 + 0.1 = 0.6.
    SetWeaponDegree(Rig.y / (Rig.y > 0 ? Rig.yMinLimit : -Rig.yMaxLimit) + LevelDegree);
    playerTransform->SetEuler({0, Rig.x, 0});
    // The shoulder point lies outside the capsule, so it may be behind a wall.
    Rig.Place(*tr,
              AimController->Aim ? Rig.ShortOfWalls(Target->Position(), TargetAim->Position()) : Target->Position());
}

void MouseOrbit::AimChanged(bool aim) {
    if (ModelController->ModelAnimator) ModelController->ModelAnimator->SetBool("Aim", aim);
    Rig.distanceMin = aim ? 0 : NearestAtEase;
    Rig.distanceMax = aim ? 0 : FarthestAtEase;
    // Setting distance along with targetDistance makes the change immediate; Place would otherwise
    // ease towards it.
    Rig.distance = Rig.targetDistance = aim ? 0 : DistanceAfterAiming;
    if (!aim) SetWeaponDegree(0);
}

void MouseOrbit::SetWeaponDegree(float degree) {
    // An unchanged angle costs no remote call. Without an animator VSynced keeps its old value.
    if (!ModelController->ModelAnimator || degree == VSynced) return;
    VSynced = degree;
    ModelController->ModelAnimator->SetFloat("WeaponDegree", degree);
    RView->RPC("SyncDegree", *this, RpcTarget::Others, degree);
}

} // namespace game
