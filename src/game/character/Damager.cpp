/*
 * Turns hits into lost health, death and return. A hit goes from ApplyDamage through Deliver to
 * the view's owner, where SyncDamage subtracts it and may start the death; the remaining health
 * then goes to the other clients. Death raises OnDie, then either hides the object until the next
 * round or destroys it. A corpse replaces the subtracting step, so that a flame hit sets it alight
 * instead. The explosion helper feeds the same entry point for what lies within its radius.
 */
#include "game/character/Damager.h"

#include "engine/physics/Physics.h"
#include "game/framework/GameHelper.h"
#include "game/framework/Virtual.h"
#include "game/match/Gamemode_Main.h"
#include "game/match/PlayerOnServer_Main.h"

#include <cmath>

namespace game {

REGISTER_COMPONENT(Damager, Component);
REGISTER_COMPONENT(ToDamager, Component);
REGISTER_COMPONENT(DeadBodyHealth, Damager);

namespace {
constexpr float GamemodeRetrySeconds = 0.1f;
}

void Damager::Describe(TypeInfo<Damager>& type) {
    type.Field("ReSpawneable", &Damager::ReSpawneable)
        .Field("SpawnOnDestroy", &Damager::SpawnOnDestroy)
        .Field("SpawnObjects", &Damager::SpawnObjects)
        .Field("RView", &Damager::RView)
        .Field("Agresive", &Damager::Agresive)
        .Field("Health", &Damager::Health)
        .Field("DestroyObject", &Damager::DestroyObject)
        .Field("ParticleType", &Damager::ParticleType)
        .State("dead", &Damager::dead)
        .State("LastAttackers", &Damager::LastAttackers)
        .Action("ApplyDamage", &Damager::Hurt)
        .Action("WaitGamemode", &Damager::WaitGamemode)
        .Remote("ApplyDamageOwner", &Damager::ApplyDamageOwner)
        .Remote("SyncHealth", &Damager::SyncHealth)
        .Remote("SetActivate", &Damager::SetActivate);
}

// The object's own health wins over a link. The result is null when it has neither, or when the
// link names nothing.
Ref<Damager> Damager::Of(const SceneObject& object) {
    if (const auto own = object.Get<Damager>()) return own;
    const auto link = object.Get<ToDamager>();
    return link ? link->MainDamager : nullptr;
}

void Damager::OnStart() {
    NetworkHas = static_cast<bool>(RView);
    if (!NetworkHas || !ReSpawneable) return;
    // Kept because Health itself is worn down; RefreshState puts this value back each round.
    NormalHealth = Health;
    WaitGamemode();
}

void Damager::WaitGamemode() {
    // The game mode may not exist yet, so the action reschedules itself every 0.1 seconds. Once
    // subscribed it stops, which leaves a single subscription.
    if (const auto mode = Virtual::v->GameModeBase())
        mode->OnStartingNewRound.Add(this, &Damager::RefreshState);
    else
        InvokeAfter("WaitGamemode", GamemodeRetrySeconds);
}

void Damager::OnDestroy() {
    if (!DropsCallsWhenDestroyed()) return;
    Virtual::RemoveRPCs(RView);
    // An object removed without dying from damage still raises OnDie here. The exchange keeps it
    // from being raised twice.
    if (!std::exchange(DeadInvoked, true)) InvokeOnDie();
}

void Damager::ApplyDamage(float amount) {
    // Goes straight to Deliver, so an override of the other ApplyDamage does not see this damage.
    Deliver(AttackerInfo::GenerateWorld(amount));
}

void Damager::ApplyDamage(const AttackerInfo& info) {
    Deliver(info);
}

void Damager::Deliver(const AttackerInfo& info) {
    // A NaN would stay in Health for good, and since NaN <= 0 is false, the object could no longer
    // die.
    if (!std::isfinite(info.DMG)) return;
    if (!NetworkHas)
        SyncDamage(info);
    else if (RView->IsMine())
        ApplyDamageOwner(info);
    else
        RView->RPC("ApplyDamageOwner", *this, RpcTarget::Owner, info);
}

void Damager::ApplyDamageOwner(const AttackerInfo& info) {
    // This also runs as a remote call, so the amount is checked again where it takes effect.
    if (!std::isfinite(info.DMG)) return;
    SyncDamage(info);
    // A call buffered for a view that has just been destroyed would be replayed to every newcomer.
    if (!Object().IsDoomed()) RView->RPC("SyncHealth", *this, RpcTarget::OthersBuffered, Health);
}

void Damager::SyncHealth(float health) {
    // The call carries the health that is left, not the loss, so a newcomer who gets the buffered
    // calls in order ends at the latest value. Death is not decided here but on the owner.
    if (std::isfinite(health)) Health = health;
}

void Damager::SyncDamage(AttackerInfo info) {
    // With Health 30 and DMG 45 this leaves -15, and the owner starts the death. A negative DMG
    // adds health and is not recorded as an attack.
    Health -= info.DMG;
    if (info.DMG > 0) LastAttackers.push_back(info);
    Log::Info("DMG {} {}", info.DMG, Health);
    if (Health <= 0 && RView && RView->IsMine()) DieOnce();
}

void Damager::DieOnce() {
    // The flag is set before Die runs, so a hit dealt from inside an OnDie handler cannot start a
    // second death. RefreshState clears it.
    if (!std::exchange(dead, true)) Die();
}

void Damager::Die() {
    InvokeOnDie();
    DestroyOrNot();
}

void Damager::DestroyOrNot() {
    // Spawned before the object is hidden or destroyed, while its position can still be read.
    if (SpawnOnDestroy)
        for (const std::string& resource : SpawnObjects) Virtual::Instantiate(resource, GetTransform().Position(), {});
    if (ReSpawneable) {
        // Buffered, so that a player who joins during the round also finds the object hidden.
        RView->RPC("SetActivate", *this, RpcTarget::AllBuffered, false);
        return;
    }
    // Die has already raised OnDie; with the flag set, OnDestroy does not raise it again.
    DeadInvoked = true;
    Virtual::Destroy(DestroyObject);
}

void Damager::SetActivate(bool active) {
    if (DestroyObject) DestroyObject->SetActive(active);
}

void Damager::RefreshState() {
    // Each copy hears the new round, but the owner alone resets the object and tells the rest to
    // show it.
    if (!RView->IsMine()) return;
    // Without this, DieOnce would ignore the next death.
    dead = false;
    Health = NormalHealth;
    RView->RPC("SetActivate", *this, RpcTarget::AllBuffered, true);
}

void ToDamager::Describe(TypeInfo<ToDamager>& type) {
    type.Field("MainDamager", &ToDamager::MainDamager);
}

void DeadBodyHealth::Describe(TypeInfo<DeadBodyHealth>& type) {
    type.Field("FireObject", &DeadBodyHealth::FireObject)
        .Field("FireTime", &DeadBodyHealth::FireTime)
        .State("PlayerFire_Active", &DeadBodyHealth::PlayerFire_Active)
        .Action("Delete", &DeadBodyHealth::Delete)
        .Remote("SyncFireActive", &DeadBodyHealth::SyncFireActive);
}

void DeadBodyHealth::OnCreate() {
    for (const Ref<SceneObject>& flame : FireObject) flame->SetActive(false);
}

void DeadBodyHealth::SyncDamage(AttackerInfo info) {
    // Health is left alone and DieOnce is not reached, so hits other than flames have no effect on
    // a corpse.
    if (!info.Flamethrower || !RView->IsMine()) return;
    SyncFireActive(true);
    RView->RPC("SyncFireActive", *this, RpcTarget::Others, true);
}

void DeadBodyHealth::SyncFireActive(bool active) {
    PlayerFire_Active = active;
    for (const Ref<SceneObject>& flame : FireObject) flame->SetActive(active);
    // The owner alone removes the corpse. With FireTime 10, a second flame hit after 6 seconds
    // starts no new timer, and the corpse still goes 10 seconds after the first.
    if (RView->IsMine() && !IsInvoking("Delete")) InvokeAfter("Delete", FireTime);
}

void DeadBodyHealth::Delete() {
    Virtual::Destroy(RView);
}

void GameHelper::Explosion(const std::string& WeaponName, float Radius, float DMGArround,
                           const std::string& ExplosionPrefab, Vec3 position) {
    // The effect appears even when the explosion does no damage.
    Virtual::InstantiateGlobal(ExplosionPrefab, position, {});
    if (!(DMGArround > 0)) return;
    const Ref<PlayerOnServer_Main> me = Virtual::v->MyPlayer();
    for (const Ref<Collider>& collider : Physics::OverlapSphere(position, Radius)) {
        const Ref<Damager> target = collider ? Damager::Of(collider->Object()) : nullptr;
        if (!target) continue;
        // Damage falls off in a straight line to the collider's own position: with Radius 10,
        // distance 4 and DMGArround 50 the share is 0.6 and the hit 30. A large collider can touch
        // the sphere while its position lies outside; its share is then negative and it is left
        // out.
        const float share = 1 - glm::distance(position, collider->GetTransform().Position()) / Radius;
        if (share > 0)
            target->ApplyDamage(
                AttackerInfo(WeaponName, share * DMGArround, me->Karma, false, me->PlayerID, true, position));
    }
}

} // namespace game
