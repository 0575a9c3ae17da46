#pragma once

#include "engine/audio/Sound.h"
#include "engine/physics/ContactListener.h"
#include "game/Game.h"
#include "game/character/StrafeMover.h"
#include "game/framework/Callbacks.h"
#include "network/VelmoraSyncView.h"

namespace engine {
class AudioSource;
class CapsuleCollider;
class RigidBody;
} // namespace engine

namespace game {

class Mobile;
class ModelController;
class PhysicsCaster;
class PlayerInfo;
class PlayerRules;

/// Fly is no-clip flight.
enum class PlayerMoveState { Normal, Fly };

/// Moves a character: strafe-jump movement on a rigid body, crouching and swimming. Only the owner runs the physics;
/// every copy drives the animation from the walk values.
class Controller : public StrafeMover, public ContactListener {
public:
    static void Describe(TypeInfo<Controller>& type);

    PlayerState State() const { return stateVirtual; }
    void SetState(PlayerState state);
    Vec3 Velocity() const;
    /// The walk values of a remote copy.
    void SyncSpeed(float x, float y);

    Ref<VelmoraSyncView> RView;
    Ref<PlayerRules> MyRules;
    Ref<CapsuleCollider> Character;
    Ref<RigidBody> rigidbody;
    Ref<Mobile> input;
    Ref<ModelController> Model;
    Ref<PhysicsCaster> Caster;
    Ref<AudioSource> AudioHere;
    std::vector<Asset<Sound>> ToWater;
    LayerMask GroundMask;

    /// The speed on the ground is half the acceleration.
    float WalkAcceleration = 14;
    float RunAcceleration = 20;
    float CrouchAcceleration = 7;
    /// The share of the way that the animation's walk values catch up each frame.
    float LerpTime = 0.4f;

    PlayerMoveState MoveState = PlayerMoveState::Normal;
    bool grounded = false;
    bool inWater = false;
    float SpeedX = 0;
    float SpeedY = 0;
    /// The walk values have changed since they were last sent.
    bool NeedReSync = false;
    ControllerChanged OnControllerChanged;

private:
    void OnStart() override;
    void OnFixedUpdate() override;
    void OnUpdate() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerStay(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

    float accelerateNaw() const;
    float MoveSpeed() const { return accelerateNaw() / 2; }
    bool isGrounded() const;
    void SetMovementDir();
    void GroundMove();
    void AirMove();
    void SwimMove();
    void NoClipMove();

    void QueueJump();
    void SwitchState();
    void ChangeState(PlayerState state);
    void Animate(std::string_view parameter, float value) const;

    void SyncColliderEnabled(bool enabled);
    void SyncJump();
    void SyncToStand() { Animate("Crouch", 0); }
    void SyncToCrouch() { Animate("Crouch", 1); }
    void SyncToSwim() { Animate("Crouch", 2); }

    PlayerState stateVirtual = PlayerState::None;
    bool Mine = false;
    bool bhopEnabled = false;
    bool CrouchToggle = false;
    bool lastSyncedCharacterState = false;
    Vec2 lerpedSpeed;
    float CurrentMaxWaterLevel = 0;
};

/// Marks the character as in water while a ray down finds an object named "Water".
class WaterCheck : public Component {
public:
    static void Describe(TypeInfo<WaterCheck>& type);

    Ref<VelmoraSyncView> RView;
    Ref<Transform> ControlPoint;
    Ref<PlayerInfo> MyInfo;
    LayerMask Mask;

private:
    void OnStart() override;
    void Check();
};

} // namespace game
