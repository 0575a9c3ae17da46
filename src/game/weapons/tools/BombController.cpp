/*
 * Runs a planted bomb from its start to its explosion or defusal. The owner picks the wire, counts
 * the fuse down and judges cuts, while other clients only mirror the wire and the time and send
 * their cuts to the owner. Both outcomes pass through the spent flag, so just one of them can
 * happen.
 */
#include "game/weapons/tools/BombController.h"

#include "core/Random.h"
#include "engine/audio/AudioSource.h"
#include "game/character/PlayerHealth.h"
#include "game/framework/GameHelper.h"
#include "game/match/MainModeLoad.h"
#include "game/match/PlayerGameModeController.h"
#include "game/match/PlayerOnServer_Main.h"

#include <cmath>

namespace game {

REGISTER_COMPONENT(BombController, Component);

void BombController::Describe(TypeInfo<BombController>& type) {
    type.Field("WeaponName", &BombController::WeaponName)
        .Field("Radius", &BombController::Radius)
        .Field("DMGArround", &BombController::DMGArround)
        .Field("ExplosionPrefab", &BombController::ExplosionPrefab)
        .Field("DropedBomb", &BombController::DropedBomb)
        .Field("BombDropPoint", &BombController::BombDropPoint)
        .Field("RView", &BombController::RView)
        .Field("Source", &BombController::Source)
        .Field("Timer", &BombController::Timer)
        .State("myWire", &BombController::myWire)
        .Action("UpdateTimer", &BombController::UpdateTimer)
        .Remote("SyncWire", &BombController::SyncWire)
        .Remote("SyncLastTime", &BombController::SyncLastTime)
        .Remote("TryUnPlant", &BombController::TryUnPlant);
}

void BombController::OnStart() {
    position = GetTransform().Position();
    // Comes before the ownership test, so that every client lists the bomb, not just the owner's.
    BombOnMap.emplace_back(this);
    if (!RView->IsMine()) return SetEnabled(false);

    Virtual::v->ClearOnRoundEnd(Object(), true, false, 0);
    myWire = Random::Int(0, WireCount);
    // A planter who is still alive carries the answer on their body: for wire 2 the text is
    // "PlantBomb 2".
    const auto planter = MainModeLoad::instance->GetPlayerByOwnerID(RView->PlayerID());
    if (planter && planter->PlayerAlive())
        planter->Player->MyPlayerHealth->RegisterBodyData(fmt::format("{} {}", BodyToken, myWire));
    // The wire is sent once, so it is buffered for players who join later; the time needs no
    // buffer because each tick sends it again.
    RView->RPC("SyncWire", *this, RpcTarget::AllBuffered, myWire);
    RView->RPC("SyncLastTime", *this, RpcTarget::Others, Timer);
    InvokeEvery("UpdateTimer", 1, 1);
}

void BombController::OnDestroy() {
    // The null test comes first because the list may hold references to bombs that are already
    // gone, which are dropped too.
    std::erase_if(BombOnMap, [this](const Ref<BombController>& bomb) { return !bomb || &*bomb == this; });
}

void BombController::UpdateTimer() {
    --Timer;
    RView->RPC("SyncLastTime", *this, RpcTarget::Others, Timer);
    Source->Play();
    if (Timer <= 0) DestroyMe();
}

void BombController::SyncLastTime(float time) {
    // A NaN or infinite time from the network is ignored and the last good value stays.
    if (!std::isfinite(time)) return;
    Timer = time;
    Source->Play();
}

void BombController::DestroyMe() {
    // The exchange returns the old value while setting the flag, so only the first caller gets
    // past.
    if (std::exchange(spent, true)) return;
    GameHelper::Explosion(WeaponName, Radius, DMGArround, ExplosionPrefab, GetTransform().Position());
    Virtual::Destroy(RView);
}

void BombController::CheckUnPlant(int id) {
    // Remote arguments keep their exact type, so the id takes the type of TryUnPlant's parameter
    // before it is sent.
    const auto wire = static_cast<std::uint8_t>(id);
    if (RView->IsMine())
        TryUnPlant(wire);
    else
        RView->RPC("TryUnPlant", *this, RpcTarget::Owner, wire);
}

void BombController::TryUnPlant(std::uint8_t id) {
    if (!RView->IsMine()) return;
    // This must precede the exchange below: DestroyMe tests the same flag and would do nothing if
    // it were already set.
    if (id != myWire) return DestroyMe();
    if (std::exchange(spent, true)) return;
    if (const auto remains = Virtual::Instantiate(DropedBomb, BombDropPoint->Position(), BombDropPoint->Rotation()))
        Virtual::v->ClearOnRoundEnd(remains, true, false, 0);
    Virtual::Destroy(RView);
}

} // namespace game
