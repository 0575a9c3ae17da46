/*
 * Moves a character on its owner's machine and mirrors stance, jumps and collider state to the
 * other copies. Each frame reads the keys, queues jumps and picks the stance; each physics step
 * turns the input into a velocity for ground, water or air. Both share the jump wish, the last
 * command and the move mode. Other copies skip all of that and only animate from the synced
 * speeds. A separate component probes for water by a ray at intervals.
 */
#include "game/character/Controller.h"

#include "core/Random.h"
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/Input.h"
#include "engine/physics/Physics.h"
#include "game/character/Mobile.h"
#include "game/character/ModelController.h"
#include "game/character/PhysicsCaster.h"
#include "game/character/PlayerRules.h"
#include "game/framework/Virtual.h"
#include "game/match/CurrentMenu.h"
#include "game/match/Gamemode_Main.h"
#include "game/modes/sandbox/Sandbox_GravityController.h"
#include "game/scenery/WaterController.h"

#include <cmath>

namespace game {

REGISTER_COMPONENT(Controller, StrafeMover);
REGISTER_COMPONENT(WaterCheck, Component);

namespace {

/// Friction brakes as if the speed were at least this share of the acceleration.
constexpr float StopShare = 0.7f;
// The ground rays start inside the capsule and end just below it.
constexpr float RayInset = 0.2f;
constexpr float RayShortfall = 0.15f;
constexpr float RayAhead = 0.2f;

bool MapLetsFly() {
    const auto map = Sandbox_GravityController::instance;
    return map && map->MapWalkMode == MapWalkMode::Fly;
}

bool IsWater(const Collider& collider) {
    return collider.Object().Tag() == "Water";
}

} // namespace

void Controller::Describe(TypeInfo<Controller>& type) {
    type.Field("RView", &Controller::RView)
        .Field("MyRules", &Controller::MyRules)
        .Field("Character", &Controller::Character)
        .Field("rigidbody", &Controller::rigidbody)
        .Field("input", &Controller::input)
        .Field("Model", &Controller::Model)
        .Field("Caster", &Controller::Caster)
        .Field("AudioHere", &Controller::AudioHere)
        .Field("ToWater", &Controller::ToWater)
        .Field("GroundMask", &Controller::GroundMask)
        .Field("WalkAcceleration", &Controller::WalkAcceleration)
        .Field("RunAcceleration", &Controller::RunAcceleration)
        .Field("CrouchAcceleration", &Controller::CrouchAcceleration)
        .Field("LerpTime", &Controller::LerpTime)
        .State("State", &Controller::State)
        .State("MoveState", &Controller::MoveState)
        .State("Velocity", &Controller::Velocity)
        .State("grounded", &Controller::grounded)
        .State("inWater", &Controller::inWater)
        .State("SpeedX", &Controller::SpeedX)
        .State("SpeedY", &Controller::SpeedY)
        .Remote("SyncColliderEnabled", &Controller::SyncColliderEnabled)
        .Remote("SyncJump", &Controller::SyncJump)
        .Remote("SyncToStand", &Controller::SyncToStand)
        .Remote("SyncToCrouch", &Controller::SyncToCrouch)
        .Remote("SyncToSwim", &Controller::SyncToSwim);
}

void Controller::OnStart() {
    Mine = !Virtual::inNetwork() || RView->IsMine();
    // A newcomer has missed earlier calls, so the owner announces the collider state again on each
    // join.
    if (Mine)
        VelmoraNetwork::OnPlayerConnected.Add(this, [this](const PlayerDataPacket&) {
            RView->RPC("SyncColliderEnabled", *this, RpcTarget::All, Character->IsEnabled());
        });
    const auto mode = Virtual::v->GameModeBase();
    // Without a game mode, bunny hopping is off.
    bhopEnabled = mode && mode->EnableBhop;
    SetState(PlayerState::Stay);
}

// Raises the event even for an unchanged state; `ChangeState` filters repeats.
void Controller::SetState(PlayerState state) {
    stateVirtual = state;
    OnControllerChanged.Raise(state);
}

Vec3 Controller::Velocity() const {
    return rigidbody->Velocity();
}

void Controller::SyncSpeed(float x, float y) {
    // A bad value is dropped and the old speeds stay. A NaN would otherwise never leave
    // `lerpedSpeed`, which is blended from its own last value.
    if (!std::isfinite(x) || !std::isfinite(y)) return;
    SpeedX = x;
    SpeedY = y;
}

// The physics step.

void Controller::OnFixedUpdate() {
    if (!Mine) return;
    // Starts from the body's real velocity, so what collisions did to it counts. The result is
    // written back at the end of the step.
    playerVelocity = rigidbody->Velocity();
    // Touching water is not enough: the character's position must also be below the water level.
    inWater = MyRules->MyInfo->InWater && CurrentMaxWaterLevel > GetTransform().Position().y;
    grounded = isGrounded();
    if (MapLetsFly() && MoveState == PlayerMoveState::Normal) SwimMove();

    // Flying freely or having a game menu open turns the collider off, and no move step runs.
    const bool solid = MoveState != PlayerMoveState::Fly && input->MenuController->GameMenuMode.empty();
    if (solid != lastSyncedCharacterState) RView->RPC("SyncColliderEnabled", *this, RpcTarget::All, solid);
    // Ground comes before water, so a character that wades with its feet on the floor walks.
    if (solid && grounded)
        GroundMove();
    else if (solid && inWater)
        SwimMove();
    else if (solid)
        AirMove();
    rigidbody->SetVelocity(playerVelocity);

    // The capsule has no grip, so gravity would creep it down any slope that it stands on.
    const bool resting = grounded && playerVelocity == Vec3();
    rigidbody->UseGravity = MoveState == PlayerMoveState::Normal && !inWater && !MapLetsFly() && !resting;
}

// Standing covers walking and running; a speed above 1 on either axis counts as running.
float Controller::accelerateNaw() const {
    switch (stateVirtual) {
    case PlayerState::Stay: return std::abs(SpeedY) > 1 || std::abs(SpeedX) > 1 ? RunAcceleration : WalkAcceleration;
    case PlayerState::Crouch: return CrouchAcceleration;
    case PlayerState::Swim: return WalkAcceleration / 2;
    case PlayerState::None: break;
    }
    return 0;
}

bool Controller::isGrounded() const {
    const float height = Character->Height();
    const Vec3 start = GetTransform().PointToWorld(Character->Center()) + Axis::Up * (height / 2 - RayInset);
    const auto hits = [&](Vec3 from) {
        return Physics::RayCast({from, -Axis::Up}, height - RayShortfall, {GroundMask, Triggers::Ignore}).has_value();
    };
    return hits(start + GetTransform().Forward() * RayAhead) || hits(start);
}

void Controller::SetMovementDir() {
    // An axis that had no input keeps no speed.
    Vec3 local = GetTransform().DirectionToLocal(playerVelocity);
    // `command` still holds the input of the last call here. When a strafe key is let go, this
    // call keeps the sideways speed and the next one drops it.
    if (command.y == 0) local.z = 0;
    if (command.x == 0) local.x = 0;
    playerVelocity = GetTransform().DirectionToWorld(local);

    command = input->Walk;
    if (command != Vec2()) ReportMoving();
}

void Controller::GroundMove() {
    // A queued jump skips friction, so jumping again right on landing keeps the speed. With an
    // acceleration of 10, the value passed is 7.
    if (!wishJump) ApplyFriction(StopShare * accelerateNaw());
    SetMovementDir();
    if (GroundStep(MoveSpeed(), accelerateNaw())) RView->RPC("SyncJump", *this, RpcTarget::All);
}

void Controller::AirMove() {
    const float scale = CmdScale(MoveSpeed());
    SetMovementDir();
    AirStep(scale * MoveSpeed());
}

void Controller::SwimMove() {
    SetMovementDir();
    playerVelocity = Normalized(CommandAlong(*Caster->CameraCenter)) * MoveSpeed();
    // Drops the wish, or a jump queued before the swim would go off on reaching land.
    wishJump = false;
}

// Each frame.

void Controller::OnUpdate() {
    if (Mine) {
        if (input->GetKeyDown(KeyCode::M))
            MoveState = MoveState == PlayerMoveState::Fly ? PlayerMoveState::Normal : PlayerMoveState::Fly;
        QueueJump();
        if (MoveState == PlayerMoveState::Fly) NoClipMove();
        SwitchState();
        // Must come before `SyncSpeed`, which overwrites the speeds compared here.
        if (input->Walk != Vec2(SpeedX, SpeedY)) NeedReSync = true;
        SyncSpeed(input->Walk.x, input->Walk.y);
    }
    // Closes a fixed share of the gap each frame: with a `LerpTime` of 0.25, going from 0 to 1
    // gives 0.25, then 0.4375.
    lerpedSpeed = Lerp(lerpedSpeed, Vec2(SpeedX, SpeedY), LerpTime);
    Animate("PlayerSpeed", lerpedSpeed.y);
    Animate("Direction", lerpedSpeed.x);
}

// Normally a jump takes a fresh press on the ground, and the wish stays until it is used. With
// bunny hopping, holding the key is enough, even in the air, and letting go cancels the wish.
void Controller::QueueJump() {
    if ((grounded && input->GetKeyDown(KeyCode::Space)) || (bhopEnabled && input->GetKey(KeyCode::Space)))
        wishJump = true;
    else if (bhopEnabled && Input::WasReleased(KeyCode::Space))
        wishJump = false;
}

void Controller::NoClipMove() {
    SetMovementDir();
    // Without this, leftover velocity would carry the body along on top of the steps set here.
    rigidbody->Stop();
    Vec3 step = Normalized(CommandAlong(*Caster->CameraCenter)) * MoveSpeed() * Time::Delta();
    // Takes the wish and clears it at once, so a press lifts the character in one frame only.
    if (std::exchange(wishJump, false)) step.y += jumpSpeed;
    GetTransform().SetPosition(GetTransform().Position() + step);
}

// Water wins over a low ceiling, and both win over the keys. Their early returns leave
// `CrouchToggle` as it was, so it applies again afterwards.
void Controller::SwitchState() {
    if (inWater) return ChangeState(PlayerState::Swim);
    if (!MyRules->CanStand) return ChangeState(PlayerState::Crouch);
    if (input->GetKeyDown(KeyCode::C)) CrouchToggle = !CrouchToggle;
    const bool held = input->GetKey(KeyCode::LeftControl) && !input->GetKey(KeyCode::Space);
    // Holding the key cancels the toggle, so letting go stands the character up.
    if (held) CrouchToggle = false;
    ChangeState(held || CrouchToggle ? PlayerState::Crouch : PlayerState::Stay);
}

void Controller::ChangeState(PlayerState state) {
    // Keeps the sound, the event and the network call to real changes, as this runs every frame.
    if (state == stateVirtual) return;
    if (state == PlayerState::Swim && !ToWater.empty()) AudioHere->PlayOnce(ToWater[Random::Index(ToWater.size())]);
    SetState(state);
    // Runs the handler here and sends it to the others only, so it is not run twice on this copy.
    const auto announce = [this](const char* call, void (Controller::*show)()) {
        (this->*show)();
        RView->RPC(call, *this, RpcTarget::Others);
    };
    if (state == PlayerState::Swim)
        announce("SyncToSwim", &Controller::SyncToSwim);
    else if (state == PlayerState::Crouch)
        announce("SyncToCrouch", &Controller::SyncToCrouch);
    else
        announce("SyncToStand", &Controller::SyncToStand);
}

void Controller::Animate(std::string_view parameter, float value) const {
    if (Model->ModelAnimator) Model->ModelAnimator->SetFloat(parameter, value);
}

void Controller::SyncColliderEnabled(bool enabled) {
    Character->SetEnabled(enabled);
    lastSyncedCharacterState = enabled;
}

void Controller::SyncJump() {
    if (Model->ModelAnimator) Model->ModelAnimator->SetTrigger("Jump");
}

void Controller::OnTriggerEnter(Collider& other) {
    if (!IsWater(other)) return;
    MyRules->MyInfo->InWater = true;
    // Water without a controller leaves the last known level in place.
    if (const auto water = other.Get<WaterController>()) CurrentMaxWaterLevel = water->FloatingPlayerMaxY;
}

void Controller::OnTriggerStay(Collider& other) {
    // Sets the flag again while inside, so leaving one of two overlapping volumes clears it only
    // until the next call.
    if (IsWater(other)) MyRules->MyInfo->InWater = true;
}

void Controller::OnTriggerExit(Collider& other) {
    if (IsWater(other)) MyRules->MyInfo->InWater = false;
}

void WaterCheck::Describe(TypeInfo<WaterCheck>& type) {
    type.Field("RView", &WaterCheck::RView)
        .Field("ControlPoint", &WaterCheck::ControlPoint)
        .Field("MyInfo", &WaterCheck::MyInfo)
        .Field("Mask", &WaterCheck::Mask)
        .Action("Check", &WaterCheck::Check);
}

void WaterCheck::OnStart() {
    SetEnabled(!Virtual::inNetwork() || RView->IsMine());
    // The name must match the action registered in `Describe`.
    if (IsEnabled()) InvokeEvery("Check", 0, 1);
}

void WaterCheck::Check() {
    constexpr float Above = 2;
    constexpr float Reach = 10;
    // The ray starts 2 above the point and is 10 long, so it ends 8 below. Only what it hits first
    // counts: a floor above the water that is in the mask gives false, as does no hit.
    const auto hit = Physics::RayCast({ControlPoint->Position() + Axis::Up * Above, -Axis::Up}, Reach, Mask);
    MyInfo->InWater = hit && hit->Object().Name() == "Water";
}

} // namespace game
