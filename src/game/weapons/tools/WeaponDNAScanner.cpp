/*
 * Reads the trace of a player from a body or a used object, then shows at intervals where that
 * player is. The scanner finds the worker on its character and copies the trace into it. From then
 * on the worker acts alone: it marks the target whenever its deadline has passed, and forgets the
 * trace if the scanner is no longer carried or the target cannot be found.
 */
#include "game/weapons/tools/WeaponDNAScanner.h"

#include "engine/audio/AudioSource.h"
#include "engine/ui/Text.h"
#include "game/character/PhysicsCaster.h"
#include "game/character/PlayerDNA.h"
#include "game/character/ToModelLinks.h"
#include "game/framework/MonoExtensions.h"
#include "game/inventory/InventoryMilitary.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/modes/mafia/screens/ScreenMarkers.h"

namespace game {

REGISTER_COMPONENT(WeaponDNAWorker, Component);
REGISTER_COMPONENT(WeaponDNAScanner, HandTool);

void WeaponDNAWorker::Describe(TypeInfo<WeaponDNAWorker>& type) {
    type.Field("WeaponName", &WeaponDNAWorker::WeaponName)
        .Field("Inventory", &WeaponDNAWorker::Inventory)
        .Field("Radar", &WeaponDNAWorker::Radar)
        .Field("RadarUpdateTime", &WeaponDNAWorker::RadarUpdateTime)
        .Field("ShowRadarUpdateTime", &WeaponDNAWorker::ShowRadarUpdateTime)
        .Field("DnaRepeat", &WeaponDNAWorker::DnaRepeat)
        .State("LastDNA", &WeaponDNAWorker::LastDNA)
        .State("hasDNA", &WeaponDNAWorker::hasDNA);
}

void WeaponDNAWorker::OnCreate() {
    DnaRepeat->SetActive(false);
    GetInParent<ComponentHelper>()->ScriptList.emplace_back(this);
}

void WeaponDNAWorker::OnUpdate() {
    const bool tracking = hasDNA() && Inventory->InventoryContains(WeaponName);
    // Held at zero, since the deadline may already lie in the past.
    const auto wait = static_cast<float>(std::max(0.0, NextRadarUpdate - Time::Now()));
    ShowRadarUpdateTime->SetText(tracking ? MonoExtensions::getTime(wait) : "");
    DnaRepeat->SetActive(tracking);
    // A new trace does not move the deadline. After a mark at 100 s with an interval of 5, a scan
    // at 102 is first marked just after 105, while the very first scan is marked on the next
    // update.
    if (!hasDNA() || NextRadarUpdate >= Time::Now()) return;

    if (!tracking) Log::Debug("False");
    const Ref<Transform> target = tracking ? FindTarget() : nullptr;
    // The trace is dropped only once the deadline has passed, so a scanner put down and picked up
    // again before then keeps it.
    if (!target) return LastDNA.reset();
    Radar->DoUpdate(target->Position());
    NextRadarUpdate = Time::Now() + RadarUpdateTime;
}

Ref<Transform> WeaponDNAWorker::FindTarget() const {
    // Needs a stored trace; OnUpdate returns early when there is none.
    const Ref<PlayerOnServer_Main> player = LastDNA->FindPlayer();
    if (!player) return {};
    if (const Ref<Transform> living = player->SpawnedPlayerMovableTransform()) return living;
    if (player->Ragdoll) return player->Ragdoll->GetTransform();
    return {};
}

void WeaponDNAScanner::Describe(TypeInfo<WeaponDNAScanner>& type) {
    type.Field("MaxRange", &WeaponDNAScanner::MaxRange);
}

void WeaponDNAScanner::OnStart() {
    BeforeStart();
    Worker = ComponentHelper->FindScriptInDatabase<WeaponDNAWorker>();
}

void WeaponDNAScanner::Fire(bool pressed) {
    if (!pressed) return;
    Log::Debug("DNA check start");
    // Plays before the checks, so a scan that finds nothing is still animated.
    TriggerFirstPerson("Fire");
    const Hit& hit = PhysicsCaster->HitCenter();
    if (!Worker || !PhysicsCaster->HitedCenter()) return;
    Log::Debug("DNA");
    // The limit itself is out of range: with the default, a hit at exactly 5 is refused.
    if (hit.Distance >= MaxRange) return;

    Log::Debug("Start check");
    const Ref<ToDeadPlayerDNA> body = hit.Object().Get<ToDeadPlayerDNA>();
    // The link on a body wins over a trace on the object itself.
    const Ref<PlayerDNA> trace = body ? Ref<PlayerDNA>(body->DNA) : hit.Object().Get<PlayerDNA>();
    // The empty test also protects the call to front() below, which is undefined on an empty list.
    if (!trace || !trace->hasDNA || !trace->LastUser || trace->LastUser->HelpInfo.empty()) return;
    Log::Debug("dna True True");
    const std::string& kind = trace->LastUser->HelpInfo.front();
    Log::Info("{}", kind);
    // Only the first entry decides; any other kind leaves the worker's earlier trace in place.
    if (kind != "LastUser") return;
    Worker->ReplaceDNA(*trace->LastUser);
    Source->Play();
}

} // namespace game
