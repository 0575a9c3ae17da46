#include "game/match/ClearEndRound.h"

#include "game/match/Gamemode_Main.h"
#include "game/match/MainModeLoad.h"

namespace game {

REGISTER_COMPONENT(ClearEndRound, Component);

void ClearEndRound::Describe(TypeInfo<ClearEndRound>& type) {
    type.Field("networked", &ClearEndRound::networked)
        .Action("Clear", &ClearEndRound::Clear)
        .Remote("SyncCleanUP", &ClearEndRound::SyncCleanUP);
}

void ClearEndRound::OnStart() {
    MainModeLoad::WhenGamemodeReady(this, [this] {
        const Ref<Gamemode_Main> mode = Virtual::v->GameModeBase();
        mode->ReStartInProgress ? Clear() : mode->OnRoundEnded.Add(this, &ClearEndRound::Clear);
    });
}

void ClearEndRound::Set(Ref<SceneObject> watched, bool isNetworked, bool timeLimited, float time) {
    myObject = watched;
    networked = isNetworked;
    if (timeLimited) InvokeAfter("Clear", time);
}

void ClearEndRound::Sync(std::uint32_t viewID) {
    Get<VelmoraSyncView>()->RPC("SyncCleanUP", *this, RpcTarget::AllBuffered, viewID);
}

void ClearEndRound::SyncCleanUP(std::uint32_t viewID) {
    networked = true;
    // The call carries no sender, and its owner removes what it names through the network: it watches the first
    // object it is told of, and only one that its own owner made, never the room's or another player's.
    if (std::exchange(told, true)) return;
    const auto view = VelmoraSyncView::Find(viewID);
    if (view && view->IsInstantiated() && view->PlayerID() == Get<VelmoraSyncView>()->PlayerID())
        myObject = view->Object();
}

void ClearEndRound::Clear() {
    if (networked && !Get<VelmoraSyncView>()->IsMine()) return;
    for (const Ref<SceneObject>& object : {myObject, Ref<SceneObject>(Object())})
        if (object) networked ? Virtual::Destroy(object) : object->Destroy();
}

} // namespace game
