/*
 * Wait ties ClearData to the start of rounds, and until then the pad ignores everyone. The client
 * that owns an entering character moves it and sends SyncPlayer, which shuts the pad on every
 * client. ClearData opens it again, at a new round or when the master finds the character gone.
 */
#include "game/modes/minigames/TeleportOne.h"

#include "engine/audio/Audio.h"
#include "engine/physics/RigidBody.h"
#include "game/match/Gamemode_Main.h"

namespace game {

REGISTER_COMPONENT(TeleportOne, Component);

namespace {
constexpr float RetrySeconds = 0.1f;
}

void TeleportOne::Describe(TypeInfo<TeleportOne>& type) {
    type.Field("TeleportHere", &TeleportOne::TeleportHere)
        .Field("Clip", &TeleportOne::Clip)
        .Field("RView", &TeleportOne::RView)
        .Field("DeactivateObject", &TeleportOne::DeactivateObject)
        .State("PlayerIn", &TeleportOne::PlayerIn)
        .Action("Wait", &TeleportOne::Wait)
        .Remote("SyncPlayer", &TeleportOne::SyncPlayer)
        .Remote("ClearData", &TeleportOne::ClearData);
}

void TeleportOne::Wait() {
    const Ref<Gamemode_Main> mode = Virtual::v->GameModeBase();
    // The game mode may not exist yet, so this tries again every 0.1 seconds.
    if (!mode) return InvokeAfter("Wait", RetrySeconds);
    mode->OnStartingNewRound.Add(this, &TeleportOne::ClearData);
    Ready = true;
}

void TeleportOne::OnUpdate() {
    // PlayerIn with an empty TeleportedPlayer means that the character has been destroyed since.
    if (PlayerIn && !TeleportedPlayer && Virtual::isServer()) RView->RPC("ClearData", *this, RpcTarget::AllBuffered);
}

void TeleportOne::OnTriggerEnter(Collider& other) {
    const auto view = other.Get<VelmoraSyncView>();
    if (!Ready || PlayerIn || TeleportHere.empty() || !view || !view->IsMine()) return;
    other.GetTransform().SetPosition(TeleportHere[Random::Index(TeleportHere.size())]->Position() + Vec3(1));
    DoSyncPlayer(view->ViewID());
    // Otherwise the character would keep the speed it entered with.
    if (const auto body = view->GetInChildren<RigidBody>()) body->SetVelocity({});
    Audio::Play(Clip);
    PlayerIn = true;
}

void TeleportOne::DoSyncPlayer(std::uint32_t viewID) {
    RView->RPC("SyncPlayer", *this, RpcTarget::AllBuffered, viewID);
}

void TeleportOne::SyncPlayer(std::uint32_t viewID) {
    const auto view = VelmoraSyncView::Find(viewID);
    // A buffered call can arrive after its character has gone. The pad then stays as it is.
    if (!view) return;
    TeleportedPlayer = view->Object();
    DeactivateObject->SetActive(false);
    PlayerIn = true;
}

void TeleportOne::ClearData() {
    DeactivateObject->SetActive(true);
    TeleportedPlayer = {};
    PlayerIn = false;
}

} // namespace game
