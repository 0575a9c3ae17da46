/*
 * Gives views their IDs, keeps the map that finds them again, and takes them out when they are
 * destroyed or the room is left. IDs come from two ranges held in State, one for scene views and
 * one for the player's own. Views enter through RegisterNow, whether they come from an
 * instantiation record, the master's announcement or the master's own pass over the scene.
 * AllocateViewID marks an ID as used before a view stands under it. An ID of 0 means that none was
 * given, so the result has to be tested before registering.
 */
#include "network/internal/ViewRegistry.h"

#include "core/Text.h"
#include "engine/scene/Scenes.h"
#include "network/internal/RemoteCalls.h"
#include "network/internal/State.h"

namespace network {

using namespace VelmoraNetworkBackground;

namespace {

// MaxViewID itself is not given out: for a range of 10 to 12, only 10 and 11 are tried, and once
// both are taken the result is 0.
std::uint32_t FirstFree(const ViewIDPoolHandler& range, const auto& isTaken) {
    for (std::uint32_t id = range.MinViewID; id < range.MaxViewID; ++id)
        if (!isTaken(id)) return id;
    return 0;
}

} // namespace

ViewRegistry& ViewRegistry::Get() {
    static ViewRegistry registry;
    return registry;
}

Ref<VelmoraSyncView> ViewRegistry::Lookup(std::uint32_t viewID) const {
    const auto found = viewsInRoom.find(viewID);
    return found == viewsInRoom.end() ? nullptr : found->second;
}

// Copies the references out so that a caller may destroy views while it loops. DestroyAnnounced
// erases from the map, which would invalidate an iterator standing on that entry.
std::vector<Ref<VelmoraSyncView>> ViewRegistry::Living() const {
    std::vector<Ref<VelmoraSyncView>> views;
    for (const auto& entry : viewsInRoom)
        if (entry.second) views.push_back(entry.second);
    return views;
}

std::uint32_t ViewRegistry::AllocateViewID() {
    // The set is checked besides the map because an ID is handed out before its view registers.
    // Two calls in a row thus give 10 and then 11, though the map holds neither yet.
    const std::uint32_t free = FirstFree(
        PlayerViewIDPool(), [this](std::uint32_t id) { return Lookup(id) || usedPlayerViewsIDS.contains(id); });
    if (free != 0) usedPlayerViewsIDS.insert(free);
    return free;
}

std::uint32_t ViewRegistry::AllocateSceneViewID() const {
    if (IsMasterClient())
        return FirstFree(SceneViewIDPool(), [this](std::uint32_t id) { return static_cast<bool>(Lookup(id)); });
    Log::Error("[VelmoraSyncView] Trying to allocated SceneViewID but is not masterClient!");
    return 0;
}

void ViewRegistry::ReleaseViewID(std::uint32_t viewID) {
    viewsInRoom.erase(viewID);
    usedPlayerViewsIDS.erase(viewID);
}

void ViewRegistry::Remove(const VelmoraSyncView& view) {
    // A displaced view still carries its old viewID. If B has taken over 5 from A, the destruction
    // of A finds B under 5 and must leave that entry alone.
    if (Lookup(view.viewID) == &view) ReleaseViewID(view.viewID);
}

void ViewRegistry::RegisterNow(VelmoraSyncView& view, bool isRoot, const SyncViewContainer& descriptor) {
    // Has to run before viewID is overwritten, since it finds the old entry by that field.
    // Otherwise a view registered anew under another ID would stay in the map twice.
    Remove(view);
    view.cachedName = view.Name();
    view.viewID = descriptor.ViewID;
    view.playerID = descriptor.PlayerID;
    view.instantiated = !descriptor.isScene;
    view.root = isRoot;
    view.ready = true;
    viewsInRoom[descriptor.ViewID] = view;
    usedPlayerViewsIDS.insert(descriptor.ViewID);
}

void ViewRegistry::RegisterWithWaitingRecord(VelmoraSyncView& view) {
    // The queue must not be empty here. The record leaves it before the names are compared, so one
    // that does not match is used up too.
    const InstantiatedObjectContainer record = std::move(WaitingInstantiateContainers.front());
    WaitingInstantiateContainers.pop_front();
    const std::string& name = view.Object().Name();
    const std::string& wanted = record.Container.MainObjectName;
    // For a record named "Crate", both "Crate" and "Crate(Clone)" pass, while "CrateLid" is turned
    // away.
    if (name != wanted && !(Contains(name, "(Clone)") && name.starts_with(wanted))) return;

    const auto views = view.Object().GetAllInChildren<VelmoraSyncView>();
    if (views.empty()) return Log::Error("[VelmoraSyncView] Instantiated object dont have Views but was have.");
    if (views.size() != record.Containers.size()) Log::Error("[VelmoraSyncView] Instantiated object was corrupted.");
    // Views and descriptors pair up by position, and the first pair skips the name check. With
    // three views and two descriptors, the third view stays unregistered.
    for (std::size_t i = 0; i < std::min(views.size(), record.Containers.size()); ++i) {
        views[i]->InstantiatedData = record.Container.Data;
        if (i == 0 || views[i]->Name() == record.Containers[i].Name)
            RegisterNow(*views[i], i == 0, record.Containers[i]);
        else
            Log::Error("[VelmoraSyncView] Instantiated object name was changed before registration.");
    }
}

void ViewRegistry::RegisterPlaced(const RegisterSyncViewPacket& packet) {
    // A packet with ID 0 matches nothing; without this test it would take the first view that has
    // no unique ID.
    for (const auto& view : FindViews())
        if (packet.UniqueID != 0 && view->UniqueSceneViewID == packet.UniqueID)
            return RegisterNow(*view, false, {packet.Name, packet.ViewID, packet.PlayerID, packet.IsScene});
    Log::Error("[VelmoraNetworkBackground] Not found RegisterSyncView with ID {}", packet.UniqueID);
}

void ViewRegistry::MasterClientSwitched(const PlayerDataPacket& master) {
    for (const auto& view : Living())
        if (view->IsScene()) view->playerID = master.PlayerID;
}

void ViewRegistry::DestroyAnnounced(VelmoraSyncView& view) {
    // Handlers run while the view is still registered and its object has not yet been told to go.
    RaiseLogged(OnPreNetDestroy, view, view.Object());
    ReleaseViewID(view.viewID);
    view.Object().Destroy();
}

void ViewRegistry::DestroyView(std::uint32_t viewID) {
    if (const auto view = Lookup(viewID)) return DestroyAnnounced(*view);
    Log::Warning("[VelmoraSyncView] DestroyView ignored because viewId not found.");
}

void ViewRegistry::DestroyAll(bool includeSceneViews) {
    for (const auto& view : Living())
        if (includeSceneViews || !view->IsScene()) DestroyAnnounced(*view);
    viewsInRoom.clear();
    usedPlayerViewsIDS.clear();
}

void ViewRegistry::DestroyPlayerViews(std::uint64_t playerID) {
    for (const auto& view : Living())
        if (view->PlayerID() == playerID) DestroyAnnounced(*view);
}

void ViewRegistry::ClearOnDisconnected() {
    std::vector<Ref<VelmoraSyncView>> views = Living();
    // Adds views of the scene that never registered, inactive ones included. Both lists must be
    // gathered before Forget empties the map.
    for (const auto& view : FindViews()) views.push_back(view);
    Forget();
    for (const auto& view : views) {
        view->heldCalls.clear();
        view->viewID = 0;
        view->ready = false;
        if (view->DestroyOnDisconnected) view->Object().Destroy();
    }
}

// Assigning a fresh registry also drops the waiting instantiation records.
void ViewRegistry::Forget() {
    RemoteCalls::ClearQueue();
    *this = {};
}

std::vector<Ref<VelmoraSyncView>> VelmoraNetwork::FindViews() {
    return Scenes::FindAll<VelmoraSyncView>(Search::IncludeInactive);
}

ViewIDPoolHandler VelmoraNetworkBackground::SceneViewIDPool() {
    // Used while no pool is set: the range from 1 up to, but without, 1 is empty, so FirstFree
    // gives 0.
    const ViewIDPoolHandler none{true, true, PlayerID(), 1, 1};
    return State::Get().SceneViewIDPool.Get().value_or(none);
}

ViewIDPoolHandler VelmoraNetworkBackground::PlayerViewIDPool() {
    const ViewIDPoolHandler none{true, false, PlayerID(), 1, 1};
    return State::Get().PlayerViewIDPool.Get().value_or(none);
}

void VelmoraNetworkBackground::UpdateViewPool(const ViewIDPoolHandler& scene, const ViewIDPoolHandler& player) {
    State::Get().PlayerViewIDPool.Set(player);
    State::Get().SceneViewIDPool.Set(scene);
}

void VelmoraNetworkBackground::RegisterSceneSyncViews() {
    if (!IsMasterClient()) return;
    // A view without a unique ID could not be told from the others by anyone else.
    for (const auto& view : FindViews())
        if (view->UniqueSceneViewID != 0) RegsiterOneSceneSyncView(*view);
}

void VelmoraNetworkBackground::RegsiterOneSceneSyncView(VelmoraSyncView& view) {
    if (view.isReady()) return;
    const std::uint32_t viewID = ViewRegistry::Get().AllocateSceneViewID();
    if (viewID == 0)
        return Log::Error("[VelmoraNetworkBackground] Out of sceneViewIDS! Registration stoped! {}",
                          view.Object().Name());
    const std::uint64_t master = MasterClientPlayerID();
    State::Get().GameServer.SendData(RegisterSyncViewPacket{master, view.Name(), viewID, view.UniqueSceneViewID, true});
    // Takes the ID at once. AllocateSceneViewID looks only at the map, so without this the next
    // view would be given the same ID.
    ViewRegistry::Get().RegisterNow(view, false, {view.Name(), viewID, master, true});
}

} // namespace network
