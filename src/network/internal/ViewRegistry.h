#pragma once

#include "network/InstantiateContainer.h"
#include "network/VelmoraSyncView.h"
#include "protocol/packets/GamePackets.h"

#include <deque>
#include <map>
#include <set>

namespace network {

/// An instantiation whose object's views have yet to take their IDs.
struct InstantiatedObjectContainer {
    InstantiateContainer Container;
    /// One for each view, in the order of the tree.
    std::vector<SyncViewContainer> Containers;
};

/// The registered views by ID, and the IDs that are taken. Main thread only.
class ViewRegistry {
public:
    static ViewRegistry& Get();

    /// Empty when no living view has that ID.
    Ref<VelmoraSyncView> Lookup(std::uint32_t viewID) const;

    /// Each gives the lowest free ID of its range, or 0.
    std::uint32_t AllocateViewID();
    std::uint32_t AllocateSceneViewID() const;
    void ReleaseViewID(std::uint32_t viewID);

    /// Enters a view, displacing any other under that ID.
    void RegisterNow(VelmoraSyncView& view, bool isRoot, const SyncViewContainer& descriptor);
    /// Registers the views of `view`'s tree with the oldest waiting record, if that is meant for it.
    void RegisterWithWaitingRecord(VelmoraSyncView& view);
    /// Enters the placed view that the master has announced.
    void RegisterPlaced(const RegisterSyncViewPacket& packet);
    /// For a view that is being destroyed.
    void Remove(const VelmoraSyncView& view);

    void MasterClientSwitched(const PlayerDataPacket& master);

    // What other clients' requests destroy.
    void DestroyView(std::uint32_t viewID);
    void DestroyAll(bool includeSceneViews);
    void DestroyPlayerViews(std::uint64_t playerID);

    /// On leaving a room: unregisters every view, and destroys the objects of those that ask for it.
    void ClearOnDisconnected();
    /// Empties the registry and the queue of calls, touching no view.
    void Forget();

    std::deque<InstantiatedObjectContainer> WaitingInstantiateContainers;

private:
    std::vector<Ref<VelmoraSyncView>> Living() const;
    void DestroyAnnounced(VelmoraSyncView& view);

    std::map<std::uint32_t, Ref<VelmoraSyncView>> viewsInRoom;
    std::set<std::uint32_t> usedPlayerViewsIDS;
};

} // namespace network
