/*
 * Switches the local player's camera between first and third person, and keeps the eye height and
 * the collider in step with the posture. V or a newly loaded model leads to ChangePerson, which
 * applies the rules, moves the camera and shows or hides the player's own body. A posture change
 * takes another path: the owner sends a collider height to all clients, and each one blends its
 * eye position towards it. The component is disabled on remote copies, yet they still fit the eyes
 * to their model and take the height calls.
 */
#include "game/character/PersonController.h"

#include "engine/animation/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "game/character/Controller.h"
#include "game/character/Mobile.h"
#include "game/character/ModelController.h"
#include "game/character/PlayerRules.h"
#include "game/character/sync/SyncItems.h"
#include "game/character/view/MouseLock.h"

namespace game {

REGISTER_COMPONENT(PersonController, Component);

namespace {

constexpr float BlendSeconds = 0.4f;
// Also the largest height that SyncColliderHeight accepts, and the value below which it takes the
// character to be crouching.
constexpr float StandingHeight = 2;
constexpr float CrouchingHeight = 1.4f;
// Keeps the feet in place: standing, the collider reaches from -1 to 1; crouching, -0.3 less half
// of 1.4 is again -1, and only the top sinks, to 0.4.
constexpr float CrouchingCenter = -0.3f;

} // namespace

void PersonController::Describe(TypeInfo<PersonController>& type) {
    type.Field("RView", &PersonController::RView)
        .Field("mobile", &PersonController::mobile)
        .Field("Controller", &PersonController::Controller)
        .Field("Rules", &PersonController::Rules)
        .Field("ModelController", &PersonController::ModelController)
        .Field("PlayerCollider", &PersonController::PlayerCollider)
        .Field("MouseThird", &PersonController::MouseThird)
        .Field("MouseFirst", &PersonController::MouseFirst)
        .Field("Camera", &PersonController::Camera)
        .Field("WeaponCamera", &PersonController::WeaponCamera)
        .Field("FirstPersonMask", &PersonController::FirstPersonMask)
        .Field("ThirdPersonMask", &PersonController::ThirdPersonMask)
        .Field("CameraTransform", &PersonController::CameraTransform)
        .Field("FirstCameraAttach", &PersonController::FirstCameraAttach)
        .Field("ThirdCameraAttach", &PersonController::ThirdCameraAttach)
        .Field("CameraFirstPositionTransform", &PersonController::CameraFirstPositionTransform)
        .Field("CameraSeatTransform", &PersonController::CameraSeatTransform)
        .Field("CameraStandTransform", &PersonController::CameraStandTransform)
        .Field("OffsetHeadY", &PersonController::OffsetHeadY)
        .State("CurrentPerson", &PersonController::CurrentPerson)
        .Action("ChangePerson", &PersonController::ChangePerson)
        .Remote("SyncColliderHeight", &PersonController::SyncColliderHeight);
}

void PersonController::OnCreate() {
    // Starting values from the scene; FitToModel replaces the standing one when a model with a
    // ModelInfo arrives.
    CamPositionStand = CameraStandTransform->LocalPosition();
    CamPositionSeat = CameraSeatTransform->LocalPosition();
    // Added before the ownership check, because remote copies need their eye height fitted too.
    ModelController->OnModelLoaded.Add(this, [this](const auto&, const auto&, Gender) { FitToModel(); });
    SetEnabled(RView->IsMine());
    if (!IsEnabled()) return;
    instance = this;
    // Only the owner listens, so a posture change is sent once and not by every client.
    Controller->OnControllerChanged.Add(this, [this](PlayerState state) { LerpFirstCamera(state, false); });
}

void PersonController::OnUpdate() {
    if (!mobile->GetKeyDown(KeyCode::V)) return;
    // Free flight maps to itself, so V does not leave it.
    ChangePerson(CurrentPerson == Person::FirstPerson   ? Person::ThirdPerson
                 : CurrentPerson == Person::ThirdPerson ? Person::FirstPerson
                                                        : Person::FreeFly);
}

void PersonController::FitToModel() {
    if (const auto model = ModelController->ModelInfo) {
        const Transform& frame = CameraStandTransform->Object().Parent()->GetTransform();
        // Only the head's height is used, in the space of the marker's parent; x and z stay
        // centred. A head at 0.6 with an OffsetHeadY of 0.1 puts the eyes at 0.7.
        CamPositionStand = {0, frame.PointToLocal(model->HeadPoint->Position()).y + OffsetHeadY, 0};
    }
    // In another posture the eyes stay where they are, so that a crouching character's view does
    // not jump up.
    if (Controller->State() == PlayerState::Stay) CameraFirstPositionTransform->SetLocalPosition(CamPositionStand);
    if (!RView->IsMine()) return;
    // The state has not changed, but the standing height may have, so the call is forced and the
    // blend runs to the new target.
    LerpFirstCamera(Controller->State(), true);
    // A new model comes with its parts visible. Going through ChangePerson hides them again for
    // the owner.
    ChangePerson(Person::FirstPerson);
}

void PersonController::ChangePerson(Person target) {
    // Listeners get the person that was asked for, before the rules are applied; OnPersonChanged
    // reports the one that was taken.
    OnStartPersonChange.Raise(target, CurrentPerson);
    // A forbidden person is swapped for the other at most once. Free flight is not checked.
    if (target == Person::ThirdPerson && !Rules->ThirdPerson)
        target = Person::FirstPerson;
    else if (target == Person::FirstPerson && !Rules->FirstPerson)
        target = Person::ThirdPerson;

    // Free flight counts as outside and so shares the third-person mask, look components and
    // attach point.
    const bool inside = target == Person::FirstPerson;
    for (const auto& look : MouseThird) look->SetEnabled(!inside);
    for (const auto& look : MouseFirst) look->SetEnabled(inside);
    WeaponCamera->SetEnabled(inside);
    Camera->Mask = inside ? FirstPersonMask : ThirdPersonMask;
    CameraTransform->Object().SetParent((inside ? FirstCameraAttach : ThirdCameraAttach)->Object(), false);
    // Zeroed after the change of parent, so that the camera sits exactly on its new attach point.
    CameraTransform->SetLocalPosition({});
    CameraTransform->SetLocalRotation({});
    ShowOwnBody(!inside);
    // Set before the event, so that a listener that reads CurrentPerson sees the new one.
    CurrentPerson = target;
    OnPersonChanged.Raise(target);
}

void PersonController::ShowOwnBody(bool shown) {
    if (const auto items = Get<SyncItems>()) shown ? items->ShowHat() : items->HideHat();
    // Before the first model has loaded there is nothing to hide; FitToModel comes back here when
    // it arrives.
    if (const auto model = ModelController->ModelInfo) shown ? model->ShowModel() : model->HideModel();
}

void PersonController::LerpFirstCamera(PlayerState state, bool ignore) {
    // The exchange stores the new state even when nothing is sent, so repeated reports of one
    // state cost no network call.
    if (std::exchange(LastState, state) == state && !ignore) return;
    const bool low = state == PlayerState::Crouch;
    // Buffered, so that a newcomer gets the right collider for a player who is already crouching.
    // Swimming and the other states use the standing size.
    RView->RPC("SyncColliderHeight", *this, RpcTarget::AllBuffered, low ? CrouchingHeight : StandingHeight,
               low ? CrouchingCenter : 0.0f);
}

void PersonController::SyncColliderHeight(float height, float center) {
    // Written as a negated range so that NaN is refused as well, since every comparison with it is
    // false.
    if (!(height > 0 && height <= StandingHeight && std::abs(center) <= StandingHeight)) return;
    PlayerCollider->SetHeight(height);
    PlayerCollider->SetCenter({0, center, 0});
    // On every client, so that a spectator's eyes sink too.
    cameraBlend.Stop();
    cameraBlend = Start(BlendCamera(height < StandingHeight ? CamPositionSeat : CamPositionStand));
}

Routine PersonController::BlendCamera(Vec3 target) {
    // Starts from where the eyes are now, so a blend that was cut short goes on without a jump.
    const Vec3 from = CameraFirstPositionTransform->LocalPosition();
    for (float elapsed = 0; elapsed < BlendSeconds; elapsed += Time::Delta()) {
        // Only the height moves during the blend: from 0.6 to 0.2, after 0.1 of the 0.4 seconds,
        // it stands at 0.5.
        CameraFirstPositionTransform->SetLocalPosition(
            {from.x, Lerp(from.y, target.y, elapsed / BlendSeconds), from.z});
        co_await NextFrame();
    }
    // The loop ends without a step at the full share, so the exact target is set here, x and z
    // included.
    CameraFirstPositionTransform->SetLocalPosition(target);
}

} // namespace game
