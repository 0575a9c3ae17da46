/*
 * The master's DoUpdate starts a Fall whenever the pause has run out. Each Fall waits, picks a
 * standing tile, and sends two buffered calls, one for the warning and one for the drop. On every
 * client both end in Show, which turns a stage into the tile's flags and looks. ResetToDefault
 * ends pending falls and makes the whole floor solid again.
 */
#include "game/modes/minigames/FloorFallMain.h"

#include "game/framework/Virtual.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(FloorFallMain, MinigamesBaseScript);

namespace {

constexpr float SecondsBeforeWarning = 3;
constexpr float WarningSeconds = 1;
/// The pause between falls is drawn from this range, less the offset, but is never below the shortest.
constexpr float PauseFrom = 2, PauseTo = 5, ShortestPause = 1;

} // namespace

void FloorPart::Describe(TypeInfo<FloorPart>& type) {
    type.Field("All", &FloorPart::All)
        .Field("ObjActive", &FloorPart::ObjActive)
        .Field("ObjDeactivating", &FloorPart::ObjDeactivating);
}

void FloorFallMain::Describe(TypeInfo<FloorFallMain>& type) {
    type.Field("RView", &FloorFallMain::RView)
        .Field("FloorList", &FloorFallMain::FloorList)
        .Remote("SyncPrepare", &FloorFallMain::SyncPrepare)
        .Remote("SyncDeactivate", &FloorFallMain::SyncDeactivate);
}

void FloorFallMain::OnCreate() {
    if (!FloorList.empty()) return;
    for (const Ref<SceneObject>& tile : Object().Children())
        FloorList.push_back({tile, tile->Find("Solid"), tile->Find("Warning")});
}

void FloorFallMain::DoUpdate() {
    if (!Virtual::isServer() || Time::Now() <= LastStartDestroyTime) return;
    Start(Fall());
    // From `PauseTo` on the offset changes nothing more; unbounded, it would overflow within a round.
    TimeOffset = std::min(3 * TimeOffset + 0.2f, PauseTo);
    // The offset runs 0.2, 0.8, 2.6, 5, so the pause is drawn from 1.8 to 4.8, then 1.2 to 4.2,
    // then 1 to 2.4, and is 1 from there on. It counts from the start of a Fall, which lasts 4
    // seconds, so falls overlap.
    LastStartDestroyTime = Time::Now() + std::max(ShortestPause, Random::Float(PauseFrom, PauseTo) - TimeOffset);
}

Routine FloorFallMain::Fall() {
    co_await Seconds(SecondsBeforeWarning);
    // Found before the draw, to end quietly when no tile stands and to replace a draw that hits a
    // fallen one. With tiles 0 and 1 gone, a draw of 1 drops tile 2.
    const auto first = std::ranges::find(FloorList, true, &FloorPart::Active);
    if (first == FloorList.end()) co_return;
    auto index = static_cast<std::int16_t>(Random::Index(FloorList.size()));
    if (!FloorList[index].Active) index = static_cast<std::int16_t>(first - FloorList.begin());
    RView->RPC("SyncPrepare", *this, RpcTarget::AllBuffered, index);
    co_await Seconds(WarningSeconds);
    RView->RPC("SyncDeactivate", *this, RpcTarget::AllBuffered, index);
}

void FloorFallMain::Show(int index, Stage stage) {
    if (index < 0 || index >= std::ssize(FloorList)) return;
    FloorPart& part = FloorList[index];
    // A warned tile already counts as inactive, so an overlapping Fall picks another. Gone leaves
    // both looks off.
    part.Active = stage == Stage::Solid;
    part.DestroyInProgress = stage == Stage::Warning;
    part.ObjActive->SetActive(part.Active);
    part.ObjDeactivating->SetActive(part.DestroyInProgress);
}

void FloorFallMain::ResetToDefault() {
    // Otherwise a Fall still waiting would take a tile out of the fresh floor.
    StopAllRoutines();
    TimeOffset = 0;
    if (Virtual::isServer()) Virtual::RemoveRPCs(RView);
    for (int i = 0; i < std::ssize(FloorList); ++i) {
        FloorList[i].All->SetActive(true);
        Show(i, Stage::Solid);
    }
}

} // namespace game
