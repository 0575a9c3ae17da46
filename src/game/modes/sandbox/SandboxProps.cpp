/*
 * Switches a map's children by game mode, and passes pushes on to the owner of a prop. Where the
 * body is not owned, contact with the local player sends the contact normal to the owner, at most
 * once per 0.15 seconds, and the owner turns it into a velocity.
 */
#include "game/modes/sandbox/SandboxProps.h"

#include "engine/physics/RigidBody.h"
#include "game/framework/Virtual.h"
#include "game/match/PlayerGameModeController.h"

#include <cmath>

namespace game {

REGISTER_COMPONENT(QMenu_Prop, Component);
REGISTER_COMPONENT(PropPart, Component);
REGISTER_COMPONENT(PropSynchronizer, Component);
REGISTER_COMPONENT(SandboxOnly, Component);
REGISTER_COMPONENT(SharedPush, Component);

namespace {

constexpr double SecondsBetweenPushes = 0.15;
/// A contact steeper than this is someone standing on the prop.
constexpr float SteepestPush = 0.7f;

} // namespace

void SandboxOnly::OnCreate() {
    const bool sandbox = Virtual::getGamemodeID() == static_cast<int>(GamemodeType::Sandbox);
    for (const Ref<SceneObject>& child : Object().Children()) child->SetActive(sandbox);
}

void SharedPush::Describe(TypeInfo<SharedPush>& type) {
    type.Field("RView", &SharedPush::RView).Field("Speed", &SharedPush::Speed).Remote("Push", &SharedPush::Push);
}

void SharedPush::OnCollisionStay(const Collision& collision) {
    if (collision.Other.Object().Layer() != PlayerGameModeController::LocalPlayerLayer || RView->IsMine()) return;
    if (Time::Now() < nextPushTime || std::abs(collision.Normal.y) > SteepestPush) return;
    nextPushTime = Time::Now() + SecondsBetweenPushes;
    RView->RPC("Push", *this, RpcTarget::Owner, collision.Normal);
}

void SharedPush::Push(Vec3 direction) {
    // Ownership is tested on the receiving side too, and a NaN or infinite direction would
    // otherwise end up in the body's velocity.
    if (!RView->IsMine() || !IsFinite(direction)) return;
    RigidBody& body = *Get<RigidBody>();
    // Height is removed before normalising, so a slanted push still gets the full Speed: (0.6,
    // 0.5, 0) becomes 5 along x. The vertical velocity is kept, so a falling prop goes on falling.
    body.SetVelocity(Normalized(Vec3(direction.x, 0, direction.z)) * Speed + Vec3(0, body.Velocity().y, 0));
}

} // namespace game
