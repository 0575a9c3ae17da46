/*
 * Brings a newcomer's looping animation into step with the master's, and switches objects off by
 * ownership. A client that is not the master asks for a start when it is created; the request only
 * sets a flag, and the master's timer answers it at the end of a loop, when playing from the start
 * matches its own animation.
 */
#include "game/character/sync/SyncAnimationBase.h"

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimationPlayer.h"
#include "network/VelmoraNetwork.h"

namespace game {

REGISTER_COMPONENT(SyncAnimationBase, Component);
REGISTER_COMPONENT(DisableByMine, Component);

void SyncAnimationBase::Describe(TypeInfo<SyncAnimationBase>& type) {
    type.Field("RView", &SyncAnimationBase::RView)
        .Field("Animation", &SyncAnimationBase::Animation)
        .Action("DoSyncAnimation", &SyncAnimationBase::DoSyncAnimation)
        .Remote("SyncRequestAnimationStart", &SyncAnimationBase::SyncRequestAnimationStart)
        .Remote("SyncAnimationStart", &SyncAnimationBase::SyncAnimationStart);
}

void SyncAnimationBase::OnCreate() {
    if (!VelmoraNetwork::IsMasterClient())
        RView->RPC("SyncRequestAnimationStart", *this, RpcTarget::Others);
    else if (Animation->AutoPlay && Animation->Clip)
        InvokeEvery("DoSyncAnimation", Animation->Clip->Length, Animation->Clip->Length);
}

void SyncAnimationBase::DoSyncAnimation() {
    // Several requests within one loop are answered by a single call, and a loop without requests
    // sends nothing.
    if (std::exchange(HasRequest, false)) RView->RPC("SyncAnimationStart", *this, RpcTarget::Others);
}

void SyncAnimationBase::SyncAnimationStart() {
    Animation->Play();
}

void DisableByMine::Describe(TypeInfo<DisableByMine>& type) {
    type.Field("isMine", &DisableByMine::isMine)
        .Field("RView", &DisableByMine::RView)
        .Field("Target", &DisableByMine::Target);
}

void DisableByMine::OnStart() {
    if (RView->IsMine() != isMine) return;
    // The tag is replaced too, so a search by the former tag no longer finds the object.
    Target->SetTag("Untagged");
    Target->SetActive(false);
}

} // namespace game
