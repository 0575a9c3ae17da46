#pragma once

#include "network/VelmoraNetwork.h"

/// The less usual operations on the network's state, beside everything that `VelmoraNetwork` offers.
/// `network/Serializers.h` adds `RegisterSerializerAndDeserializer`.
namespace network::VelmoraNetworkBackground {

using namespace VelmoraNetwork;

constexpr std::uint16_t GameNetworkVersion = 1;

// Life cycle.

/// Starts the network thread and the main-thread worker; the first connection calls it.
void Init();
bool Inited();
/// Closes both connections and ends the thread, raising no events. It may be called repeatedly.
void Stop();

/// Message handling. While it is off, as during a map's loading, events and received packets wait and nothing goes
/// to the game server. Joining, leaving and the game-server connection opening or closing switch it on.
bool ReadDataEnabled();
void SetReadDataEnabled(bool enabled);

/// Delays what connections made from now on receive; for testing.
void SimulateLatency(bool enabled, int minMilliseconds = 30, int maxMilliseconds = 100);
/// Drops that share of it.
void SimulateLoss(int percent);

// Connections and the room.

void ConnectToGS(const RoomData& room);
void DisconnectLB();
void DisconnectGS();
Guid UniqueGUIDLB();
Guid UniqueGUIDGS();
/// 0 outside a room.
std::uint64_t MasterClientPlayerID();
/// Sends the room's changed record; for the master.
void SendRoomDataUpdate(const RoomData& room);

// Scene IDs and kept messages.

/// Counts the maps played in the room.
std::uint32_t SceneID();
/// Stores the ID; the master also publishes it when `send` is set.
void UpdateSceneID(std::uint32_t sceneID, bool send);
void RequestSceneID();
void ClearCustomDataByKey(const std::string& key);

// Views and objects.

/// The ID ranges that came with the room.
ViewIDPoolHandler SceneViewIDPool();
ViewIDPoolHandler PlayerViewIDPool();
void UpdateViewPool(const ViewIDPoolHandler& scene, const ViewIDPoolHandler& player);

/// On the master: gives IDs to the views placed in the scene and announces them.
void RegisterSceneSyncViews();
void RegsiterOneSceneSyncView(VelmoraSyncView& view);

/// Clears the room of networked objects; for the master.
void DestroyAll(bool includeSceneViews);

} // namespace network::VelmoraNetworkBackground
