/*
 * Reacts to things entering a course's volumes: one kind reports a victory to the game mode, the
 * other moves what touched it to a restart point. Both act only for objects the local machine
 * owns, so each client handles its own player.
 */
#include "game/modes/courses/CourseVolumes.h"

#include "core/Random.h"
#include "engine/audio/Audio.h"
#include "engine/physics/Physics.h"
#include "game/character/PlayerHealth.h"
#include "game/framework/Virtual.h"
#include "game/match/Gamemode_Main.h"
#include "game/match/PlayerOnServer_Main.h"

namespace game {

REGISTER_COMPONENT(VictoryCube, Component);
REGISTER_COMPONENT(Bhop_VictoryCube, VictoryCube);
REGISTER_COMPONENT(Surf_VictoryCube, VictoryCube);
REGISTER_COMPONENT(Teleporter, Component);

namespace {
const Vec3 ArrivalOffset{1, 1, 1};
} // namespace

void VictoryCube::OnTriggerEnter(Collider& other) {
    const auto health = other.Get<PlayerHealth>();
    // Without the ownership test every client that sees the character enter would report the same
    // win.
    if (!health || !health->RView->IsMine()) return;
    const auto mode = Virtual::v->GameModeBase();
    const auto record = health->MyPlayer();
    if (mode && record) mode->ShowVictory(record->PlayerID);
}

void Teleporter::Describe(TypeInfo<Teleporter>& type) {
    type.Field("TeleportHere", &Teleporter::TeleportHere).Field("Clip", &Teleporter::Clip);
}

void Teleporter::OnLoaded() {
    // Refusing an empty list at load time means Teleport can draw an index without checking.
    if (TeleportHere.empty()) throw ContentError("TeleportHere needs a restart point");
}

void Teleporter::OnTriggerEnter(Collider& other) {
    Teleport(other, other.GetTransform());
}

void Teleporter::OnCollisionEnter(const Collision& collision) {
    const Ref<RigidBody> body = collision.Other.Body();
    // The collider may sit on a child of the body, so the body's transform is moved where there is
    // one.
    Teleport(collision.Other, body ? body->GetTransform() : collision.Other.GetTransform());
}

void Teleporter::Teleport(const Collider& collider, Transform& moved) {
    // The sync view must be on the touching collider's own object, whichever transform is to be
    // moved.
    const auto view = collider.Get<VelmoraSyncView>();
    if (!view || !view->IsMine()) return;
    // A restart point at (0, 5, 0) puts the arrival at (1, 6, 1).
    moved.SetPosition(TeleportHere[Random::Index(TeleportHere.size())]->Position() + ArrivalOffset);
    // Clears the speed gained before the jump, which would otherwise carry on from the restart
    // point.
    if (const auto body = view->Object().GetInChildren<RigidBody>()) body->SetVelocity({});
    Audio::Play(Clip);
}

} // namespace game
