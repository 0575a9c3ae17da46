// The hub's ways to the running match's objects.
#include "game/framework/Virtual.h"
#include "game/framework/resources/ObjectInPool.h"
#include "game/match/ClearEndRound.h"
#include "game/match/MainModeLoad.h"
#include "game/match/PlayerOnServer_Main.h"
#include "game/social/chat/ChatControl.h"

namespace game {

namespace {

// The parameter refers to the hub's own field, so a found object is stored there and later calls
// skip the search. When nothing is found, the next call searches again.
template <class T>
Ref<T> StoredOrFound(Ref<T>& stored) {
    if (!stored) stored = Scenes::FindFirst<T>();
    return stored;
}

} // namespace

Ref<ChatControl> Virtual::Chat() {
    return StoredOrFound(chat);
}

Ref<game::MainModeLoad> Virtual::SafeMainModeLoad() {
    return StoredOrFound(MainModeLoad);
}

Ref<Gamemode_Main> Virtual::GameModeBase() {
    return StoredOrFound(gameModeBase);
}

Ref<PlayerOnServer_Main> Virtual::MyPlayer() {
    if (myPlayer) return myPlayer;
    // The scene can hold records of other players too, so the first one found will not do;
    // ownership of the view decides.
    for (const auto& record : Scenes::FindAll<PlayerOnServer_Main>())
        if (record->View()->IsMine()) return myPlayer = record;
    return nullptr;
}

void Virtual::ClearOnRoundEnd(Ref<SceneObject> object, bool networked, bool timeLimited, float timeToDestroy) {
    // The networked cleaner is created on every client, the other one only here.
    const Ref<SceneObject> made = networked ? InstantiateGlobal("ClearEndRoundNetworked", {}, {})
                                            : engine::Instantiate(*ObjectInPool::findOrLoadInPool("ClearEndRound"));
    if (!made) return;
    const auto cleaner = made->Get<ClearEndRound>();
    cleaner->Set(object, networked, timeLimited, timeToDestroy);
    // `Set` gets the object itself, while `Sync` gets the ID of its view, so a networked object
    // must have a `VelmoraSyncView`.
    if (networked) cleaner->Sync(object->Get<VelmoraSyncView>()->ViewID());
}

} // namespace game
