#pragma once

#include "game/Game.h"
#include "game/framework/Callbacks.h"
#include "network/VelmoraSyncView.h"

namespace engine {
class Camera;
class CapsuleCollider;
} // namespace engine

namespace game {

class Controller;
class LookBase;
class Mobile;
class ModelController;
class PlayerRules;

/// Switches the owner's camera between the head and an orbit, and lowers it and the capsule in a crouch.
class PersonController : public Component {
public:
    static void Describe(TypeInfo<PersonController>& type);

    /// The local player's.
    static inline Ref<PersonController> instance;

    /// As far as the character's rules allow.
    void ChangePerson(Person target);

    Ref<VelmoraSyncView> RView;
    Ref<Mobile> mobile;
    Ref<game::Controller> Controller;
    Ref<PlayerRules> Rules;
    Ref<game::ModelController> ModelController;
    Ref<CapsuleCollider> PlayerCollider;
    /// The look components of each view.
    std::vector<Ref<LookBase>> MouseThird, MouseFirst;
    Ref<engine::Camera> Camera;
    Ref<engine::Camera> WeaponCamera;
    LayerMask FirstPersonMask, ThirdPersonMask;
    Ref<Transform> CameraTransform, FirstCameraAttach, ThirdCameraAttach;
    /// What moves to set the height of the eyes, and markers of the two heights.
    Ref<Transform> CameraFirstPositionTransform, CameraSeatTransform, CameraStandTransform;
    /// From the top of the head to the eyes.
    float OffsetHeadY = -0.2f;

    Vec3 CamPositionStand;
    Vec3 CamPositionSeat;
    Person CurrentPerson = Person::FirstPerson;
    PersonChanged OnPersonChanged;
    StartPersonChange OnStartPersonChange;

private:
    void OnCreate() override;
    void OnUpdate() override;
    void FitToModel();
    void ShowOwnBody(bool shown);
    void LerpFirstCamera(PlayerState state, bool ignore);
    Routine BlendCamera(Vec3 target);
    void SyncColliderHeight(float height, float center);

    PlayerState LastState = PlayerState::None;
    RoutineHandle cameraBlend;
};

} // namespace game
