/*
 * Removes objects by a timer or at the start of a round, whichever comes first; both paths end in
 * Delete. DestroyRagdollAfter changes only the waiting time, which OnStart asks for through the
 * virtual Delay. DeathTrigger stands apart and acts on physics contact.
 */
#include "game/scenery/DestroyAfter.h"

#include "engine/physics/Collider.h"
#include "game/character/Damager.h"
#include "game/framework/Virtual.h"
#include "game/match/Gamemode_Main.h"

namespace game {

REGISTER_COMPONENT(DestroyAfter, Component);
REGISTER_COMPONENT(DestroyRagdollAfter, DestroyAfter);
REGISTER_COMPONENT(DeathTrigger, Component);

void DestroyAfter::Describe(TypeInfo<DestroyAfter>& type) {
    type.Field("ByNetwork", &DestroyAfter::ByNetwork)
        .Field("Time", &DestroyAfter::Time)
        .Field("RView", &DestroyAfter::RView)
        .Field("DestroyInNewRound", &DestroyAfter::DestroyInNewRound)
        .Action("Delete", &DestroyAfter::Delete);
}

void DestroyAfter::OnStart() {
    // With ByNetwork, a client without an owned view schedules nothing and leaves the removal to
    // the owner.
    if (ByNetwork && !(RView && RView->IsMine())) return;
    InvokeAfter("Delete", Delay());
    const auto mode = DestroyInNewRound && Virtual::v ? Virtual::v->GameModeBase() : nullptr;
    if (mode) mode->OnStartingNewRound.Add(this, &DestroyAfter::Delete);
}

void DestroyAfter::Delete() {
    // The timer and the round event may both arrive, so a second call must do nothing.
    if (Object().IsDoomed()) return;
    if (!ByNetwork) return Object().Destroy();
    VelmoraNetwork::RemoveRPCs(RView);
    VelmoraNetwork::Destroy(RView);
}

float DestroyRagdollAfter::Delay() const {
    const auto mode = Virtual::v->GameModeBase();
    return mode ? mode->RagdollDestroyTime : Time;
}

void DeathTrigger::OnTriggerEnter(Collider& other) {
    constexpr float DeadlyDamage = 1000;
    if (const auto target = other.Get<Damager>()) target->ApplyDamage(DeadlyDamage);
}

} // namespace game
