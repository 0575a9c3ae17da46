/*
 * Learns from its view's instantiation data which item to watch and what to spawn, then subscribes
 * to the gamemode's new-round event. At that event the server destroys the watched item, spawns a
 * new one at the stored place and destroys the observer too. An observer with bad data never
 * subscribes.
 */
#include "game/inventory/ItemObserverHelper.h"

#include "game/framework/Virtual.h"
#include "game/inventory/ItemDataBase.h"
#include "game/match/Gamemode_Main.h"
#include "game/match/MainModeLoad.h"

namespace game {
namespace {

/// The data comes from a peer, which must not make the master spawn anything but an item.
bool IsItemPrefab(std::string_view name) {
    const Ref<SceneObject> prefab = Prefabs::Find(name);
    return prefab && prefab->Get<ItemDataBase>();
}

} // namespace

REGISTER_COMPONENT(ItemObserverHelper, Component);

void ItemObserverHelper::Describe(TypeInfo<ItemObserverHelper>& type) {
    type.Field("RView", &ItemObserverHelper::RView)
        .Field("AllowDestroy", &ItemObserverHelper::AllowDestroy)
        .Field("AllowSpawn", &ItemObserverHelper::AllowSpawn);
}

void ItemObserverHelper::OnStart() {
    if (!ReadInstantiatedData()) return Log::Warning("An item observer came with bad data");
    // The gamemode may not be ready when the observer starts, so the subscription waits for it.
    MainModeLoad::WhenGamemodeReady(
        this, [this] { MainModeLoad::ReadyGamemode()->OnStartingNewRound.Add(this, &ItemObserverHelper::CheckSpawn); });
}

bool ItemObserverHelper::ReadInstantiatedData() {
    const Arguments& data = RView->InstantiatedData;
    if (data.size() != 4) return false;
    // The pointer form of any_cast gives null for a wrong type instead of throwing, so one test
    // below covers all four values.
    const auto* viewID = std::any_cast<std::uint32_t>(&data[0]);
    const auto* resource = std::any_cast<std::string>(&data[1]);
    const auto* position = std::any_cast<Vec3>(&data[2]);
    const auto* turn = std::any_cast<Quat>(&data[3]);
    if (!viewID || !resource || !position || !turn) return false;
    // The prefab name is checked only if something will be spawned. Nothing is stored until every
    // check has passed.
    if (!IsFinite(*position) || !IsFinite(*turn) || (AllowSpawn && !IsItemPrefab(*resource))) return false;

    spawnResource = *resource;
    point = *position;
    rotation = *turn;
    // A missing view is not an error: ViewChild stays null, and CheckSpawn then spawns without
    // destroying. A view that holds no item is ignored in the same way.
    if (const Ref<VelmoraSyncView> view = VelmoraSyncView::Find(*viewID); view && view->Get<ItemDataBase>())
        ViewChild = view;
    return true;
}

void ItemObserverHelper::CheckSpawn() {
    // An observer already marked for destruction must not answer another round event, or it would
    // spawn a second item.
    if (!Virtual::isServer() || Object().IsDoomed()) return;
    if (AllowDestroy && ViewChild) {
        Virtual::RemoveRPCs(ViewChild);
        Virtual::Destroy(ViewChild);
    }
    if (AllowSpawn) Virtual::Instantiate(spawnResource, point, rotation);
    Virtual::RemoveRPCs(RView);
    Virtual::Destroy(RView);
}

} // namespace game
