// Creating and destroying networked objects.
#include "network/internal/Instantiation.h"

#include "core/Text.h"
#include "engine/scene/Prefabs.h"
#include "network/internal/State.h"
#include "network/internal/ViewRegistry.h"

#include <algorithm>

namespace network {

using namespace VelmoraNetworkBackground;

namespace {

/// The name may come from a peer; it only ever selects among the indexed prefabs.
Ref<SceneObject> FindOrLoadObject(std::string_view resource) {
    // An unknown name gives an empty reference. It is logged here, so the callers simply return.
    const Ref<SceneObject> original = Prefabs::Find(resource);
    if (!original) Log::Error("[VelmoraNetworkBackground] Instantiate Resource object is not found.");
    return original;
}

/// A placed view registers by its unique ID instead, and would leave its record waiting for the next object to take.
bool HasPlacedView(const std::vector<Ref<VelmoraSyncView>>& views) {
    const bool placed = std::ranges::any_of(views, [](const auto& view) { return view->UniqueSceneViewID != 0; });
    if (placed) Log::Error("[VelmoraNetworkBackground] Instantiate ignored: the object holds a scene's views.");
    return placed;
}

/// Empty when the player's range runs out.
std::vector<SyncViewContainer> AllocateViews(const std::vector<Ref<VelmoraSyncView>>& views, bool isScene) {
    ViewRegistry& registry = ViewRegistry::Get();
    std::vector<SyncViewContainer> containers;
    for (const auto& view : views) {
        // Each view of the prefab gets its own ID, with the local player as its creator even when
        // the object is a scene one.
        containers.push_back({view->Object().Name(), registry.AllocateViewID(), PlayerID(), isScene});
        if (containers.back().ViewID != 0) continue;
        Log::Error("[VelmoraNetworkBackground] Cannot Allocate ViewID Instantiate stoped.");
        // An object is created with all its IDs or not at all: if three views get 7, 8 and 0, then
        // 7 and 8 go back to the range.
        for (const SyncViewContainer& taken : containers) registry.ReleaseViewID(taken.ViewID);
        return {};
    }
    return containers;
}

Ref<SceneObject> Create(const SceneObject& original, const InstantiatedObjectContainer& record) {
    // The views find their IDs through this record, so it must be waiting before the copy exists.
    // Both callers have checked that the prefab holds at least one view and no placed one;
    // `takeRecord` relies on that when it dereferences the first view it finds.
    ViewRegistry::Get().WaitingInstantiateContainers.push_back(record);
    // Taking the record before any hook runs keeps it from an object that such a hook creates.
    const auto takeRecord = [](SceneObject& copy) { copy.GetInChildren<VelmoraSyncView>()->ViewID(); };
    return engine::Instantiate(
        original,
        {.Position = record.Container.Position, .Rotation = record.Container.Rotation, .Prepare = takeRecord});
}

void DestroyOwned(SceneObject& object) {
    for (const auto& view : object.GetAllInChildren<VelmoraSyncView>()) {
        // The other views of an instantiated object go with its root, so they get no packet of
        // their own. A placed view, or the root of a separate object parented below this one, is
        // handled by itself. Views of other players are passed over, which means that an object
        // holding only those stays as it is.
        const bool standsAlone = view->IsRoot() || view->UniqueSceneViewID != 0;
        if (!view->isReady() || !standsAlone || !view->IsMine()) continue;
        // Sent while the view is still alive, because the packet's ID and scene flag are read from
        // it and `OnDestroy` takes it out of the registry.
        State::Get().GameServer.SendData(DestroyPacket{view->ViewID(), view->IsScene()});
        view->Object().Destroy();
    }
}

bool MayActFor(std::uint64_t playerID) {
    // The master may act for anyone and another player only for itself: with master 1, player 2
    // may act for 2 but not for 3. Outside a room nobody may.
    return InRoom() && (IsMasterClient() || playerID == PlayerID());
}

bool MayRemoveRPCs(std::uint64_t playerID) {
    if (OfflineMode() || !RequireGameServer("RemoveRPCs")) return false;
    if (MayActFor(playerID)) return true;
    Log::Error("[VelmoraNetworkBackground] RemoveRPCs requested but not in room or masterclient or myPlayer InRoom={} "
               "PlayerID={} MyPlayerID={} IsMasterClient={}",
               core::BoolText(InRoom()), playerID, PlayerID(), core::BoolText(IsMasterClient()));
    return false;
}

} // namespace

Ref<SceneObject> VelmoraNetwork::Instantiate(std::string_view resource, Vec3 position, Quat rotation, Arguments data,
                                             bool isScene) {
    if (!InRoom()) {
        Log::Warning("[VelmoraNetworkBackground] Instantiate ignored not in room!");
        return {};
    }
    const Ref<SceneObject> original = FindOrLoadObject(resource);
    if (!original) return {};
    const auto views = original->GetAllInChildren<VelmoraSyncView>();
    if (views.empty()) {
        Log::Error("[VelmoraNetworkBackground] Instantiate object dont have root VelmoraSyncView.");
        return {};
    }
    if (HasPlacedView(views)) return {};
    // IDs are taken only after every check on the prefab has passed, so a refused call uses none
    // of the range.
    const std::vector<SyncViewContainer> containers = AllocateViews(views, isScene);
    if (containers.empty()) return {};

    // `front()` is valid here, as an empty list has already returned. The same record goes to the
    // other clients and into the local copy.
    const InstantiateContainer record{std::string(resource), containers.front().Name, position, rotation,
                                      std::move(data)};
    // The record travels as a block of bytes inside the packet, and `ReceiveInstantiation` reads
    // it back with a second reader. A change to the field order has to be made on both sides.
    NetDataWriter writer;
    record.Serialize(writer);
    // Sent before the local copy is made, so that a remote call from one of the copy's hooks goes
    // out after the packet that introduces its view.
    State::Get().GameServer.SendData(InstantiatePacket{PlayerID(), SceneID(), containers, writer.CopyData()});
    return Create(*original, {record, containers});
}

// Repeats another client's `Instantiate` from its packet. With `SceneID()` at 3, a packet stamped
// 2 is dropped, while 3 or 4 goes on.
void ReceiveInstantiation(const InstantiatePacket& packet) {
    // An object of a map that this client has left: its owner made it before the master's change reached the server,
    // and it was read here only on the next map, where its owner makes it again under the same view IDs.
    if (packet.SceneID < SceneID()) return;
    NetDataReader reader(packet.InstantiateContainerData);
    const auto record = Deserialize<InstantiateContainer>(reader);
    const Ref<SceneObject> original = FindOrLoadObject(record.Resources);
    if (!original) return;
    const auto views = original->GetAllInChildren<VelmoraSyncView>();
    if (HasPlacedView(views)) return;
    // Each view needs exactly one container. A prefab with two views here and three containers in
    // the packet differs from the sender's, and nothing is created.
    if (views.empty() || views.size() != packet.Containers.size())
        return Log::Error(
            "[VelmoraNetworkBackground] Instantiate Resource object SyncViews count is wrong Ignoring Instantiate.");
    // The IDs are those the owner allocated. Taking new ones from the local range would give the
    // same object different addresses on different clients.
    Create(*original, {record, packet.Containers});
}

void VelmoraNetwork::Destroy(Ref<SceneObject> object) {
    // Offline there is no server to tell and no ownership to test, so the object goes at once. A
    // null object falls through both branches to the warning.
    if (object && OfflineMode()) return object->Destroy();
    if (object && InRoom()) return DestroyOwned(*object);
    const std::string readiness =
        fmt::format(" IsConnectedToGameServerAndReady={}", core::BoolText(IsConnectedToGameServerAndReady()));
    Log::Warning("[VelmoraNetworkBackground] InRoom={} obj is null={} Destroy ignored.{}", core::BoolText(InRoom()),
                 core::BoolText(!object), OfflineMode() ? "" : readiness);
}

void VelmoraNetwork::Destroy(Ref<VelmoraSyncView> view) {
    if (!view) return Log::Error("[VelmoraNetworkBackground] View is null. Destroy ignored.");
    if (OfflineMode()) return view->Object().Destroy();
    if (!RequireGameServer("Destroy")) return;
    if (!InRoom()) return Log::Warning("[VelmoraNetworkBackground] InRoom=false Destroy VelmoraSyncView ignored.");
    // Starts from the view's object, so views below it are examined too and the ownership test of
    // `DestroyOwned` applies to each.
    DestroyOwned(view->Object());
}

void VelmoraNetwork::DestroyPlayerObjects(const PlayerDataPacket& player, bool) {
    if (OfflineMode()) {
        // Offline, only a record carrying the master's ID has any effect; any other ID is ignored
        // without a message.
        if (player.PlayerID == MasterClientPlayerID()) ViewRegistry::Get().DestroyPlayerViews(player.PlayerID);
        return;
    }
    if (!RequireGameServer("DestroyPlayerObjects")) return;
    // Nothing is destroyed here when online: this only sends the request to the server.
    if (MayActFor(player.PlayerID)) return State::Get().GameServer.SendData(ClearPlayerPacket{player.PlayerID});
    Log::Warning(
        "[VelmoraNetworkBackground] DestroyPlayerObject ignored isMasterClient={} PlayerID={} PlayerID is OK={}",
        core::BoolText(IsMasterClient()), player.PlayerID, core::BoolText(player.PlayerID == PlayerID()));
}

void VelmoraNetworkBackground::DestroyAll(bool includeSceneViews) {
    if (OfflineMode()) return ViewRegistry::Get().DestroyAll(includeSceneViews);
    if (!RequireGameServer("DestroyAll")) return;
    // Only the request is sent, as with one player's objects; the direct call to the registry is
    // for offline mode.
    if (InRoom() && IsMasterClient()) return State::Get().GameServer.SendData(DestroyAllPacket{includeSceneViews});
    Log::Error("[VelmoraNetworkBackground] DestroyAll Ignored InRoom={} IsMasterClient={}", core::BoolText(InRoom()),
               core::BoolText(IsMasterClient()));
}

void VelmoraNetwork::RemoveRPCs(const PlayerDataPacket& player) {
    if (MayRemoveRPCs(player.PlayerID))
        State::Get().GameServer.SendData(RemoveRPCsPacket{RemoveRPCsType::AllPlayerRPCs, 0, player});
}

void VelmoraNetwork::RemoveRPCs(Ref<VelmoraSyncView> view) {
    // Permission follows the view's owner. For a placed view that is the master, so no other
    // player may clear its calls.
    if (MayRemoveRPCs(view->PlayerID()))
        State::Get().GameServer.SendData(RemoveRPCsPacket{RemoveRPCsType::OnView, view->ViewID(), view->Owner()});
}

} // namespace network
