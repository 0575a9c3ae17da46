#pragma once

#include "core/Event.h"
#include "core/Math.h"
#include "network/Arguments.h"
#include "network/RoomHandler.h"
#include "network/SyncViewDatabase.h"

#include <memory>

namespace engine {
class SceneObject;
}

namespace network {

class VelmoraSyncView;

/// How game code reaches the network. Call it on the main thread; its events are raised there.
/// A request made in the wrong state does nothing, and as a rule logs why.
namespace VelmoraNetwork {

// Connections.

/// The configuration, with this run's `ServerSettings` applied.
const network::SyncViewDatabase& SyncViewDatabase();

/// Starts connecting to the load balancer; `OnLoadBalancerConnected` follows.
void ConnectToLB(const std::string& address, int port, const std::string& gameKey);
/// Closes whichever connections are ready.
void Disconnect();

/// Connecting or connected.
bool IsConnectedToLB();
bool IsConnectedToGameServer();
bool IsConnected();
/// The server has also accepted our hello.
bool IsConnectedToLBandReady();
bool IsConnectedToGameServerAndReady();
bool IsConnectedAndReady();

/// The round-trip time in milliseconds; 0 and a warning with no connection.
int Ping();
/// The server's clock in seconds since the year 1 (keep it a double); 0 with no ready connection.
double GetTime();

// Settings.

std::string GameKey();
void SetGameKey(std::string key);
/// Ticks a second of the network thread; read once, at the first connection.
int TickRate();
void SetTickRate(int rate);
bool NetworkStatisticsEnabled();
void SetNetworkStatisticsEnabled(bool enabled);
bool EncryptionEnabled();
void SetEncryptionEnabled(bool enabled);
/// While on, nothing connects and rooms are only local.
bool OfflineMode();
void SetOfflineMode(bool offline);

// Players.

/// The local player's ID; 0 until a server has given one.
std::uint64_t PlayerID();
std::string PlayerName();
std::string FriendID();
/// Each also tells the servers that we are connected to.
void SetPlayerName(std::string name);
void SetFriendID(std::string friendID);

bool IsMasterClient();
/// An empty record and an error line outside a room.
PlayerDataPacket MasterClient();
/// Everyone in the room, the local player included.
std::vector<PlayerDataPacket> PlayerList();
int CountOfPlayersInRoom();
/// Gives the player's record, or an empty one.
bool TryFindPlayer(std::uint64_t playerID, PlayerDataPacket& player);
/// Both are for the master only.
void RequestMasterClientSwitch(std::uint64_t newMasterClientPlayerID);
void CloseConnection(const PlayerDataPacket& player);

// Rooms.

bool InRoom();
/// Null when no room is held: test it before use. It is still held between leaving and `OnLeftRoom`.
std::shared_ptr<const RoomHandler> CurrentRoom();
void CreateRoom(std::string name, std::vector<KeyValueSetting> data, std::uint8_t maxPlayers);
/// Joins a listed room; the password counts only when the room uses one.
void JoinRoom(RoomData room, std::string password);
void JoinOrCreateRoom(const RoomData& room);
/// `OnLeftRoom` follows. Connect to the load balancer again to list or join rooms.
void LeaveRoom();
/// The last list from the load balancer; empty once that connection has closed.
std::vector<RoomData> GetRoomList();
void RequestNewRoomList();

// Friends.

/// Stores the IDs and asks where they are; `OnFriendListUpdated` follows.
void FindFriends(std::vector<std::string> friendIDs);
void SetPlayerFriendsIDs(std::vector<std::string> friendIDs);
void RequestFriendListUpdate();
std::vector<FriendInfoPacket> PlayerFriends();

// Networked objects.

/// Creates a prefab on every client, late joiners included; empty on failure. Its views are registered, and hold
/// `data` (see `MakeArguments`), before any of its hooks run. A scene object belongs to the room and outlives its
/// maker.
core::Ref<engine::SceneObject> Instantiate(std::string_view resource, core::Vec3 position, core::Quat rotation,
                                           Arguments data = {}, bool isScene = false);
/// Destroys, on every client, the instantiated and placed objects in this tree that the local player owns.
void Destroy(core::Ref<engine::SceneObject> object);
void Destroy(core::Ref<VelmoraSyncView> view);
/// For the master, or for a player's own objects. They go when the server's answer arrives.
void DestroyPlayerObjects(const PlayerDataPacket& player, bool includeSceneObjects);
/// Withdraws buffered remote calls from the server; for the master or the owner.
void RemoveRPCs(const PlayerDataPacket& player);
void RemoveRPCs(core::Ref<VelmoraSyncView> view);
/// Has the server drop what it buffered for the previous map; for the master.
void ClearOldSceneBuffer();
/// Every view in the scene, inactive ones included.
std::vector<core::Ref<VelmoraSyncView>> FindViews();

// Keyed messages, received through `OnCustomDataReaded`.

void SendCustomData(const std::string& key, const core::Bytes& data, RpcTarget target, bool isMainInBuffer);
void SendCustomData(const std::string& key, const core::Bytes& data, const std::vector<std::uint64_t>& targetPlayers,
                    bool isReliable, bool addToBuffer, bool isMainInBuffer);

// Events: `VelmoraNetwork::OnJoinedRoom.Add(this, &Lobby::Entered)`. A handler ends with its owner.

inline core::Event<int> OnLoadBalancerPingUpdate;
inline core::Event<int> OnGameServerPingUpdate;
inline core::Event<> OnLoadBalancerConnected;
/// Only for a connection that had been accepted.
inline core::Event<> OnLoadBalancerDisconnected;
/// The load balancer or the game server refused the connection before it was made: it asks for another game key.
inline core::Event<> OnConnectionRefused;
inline core::Event<> OnGameServerConnected;
inline core::Event<> OnGameServerDisconnected;
inline core::Event<> OnJoinedRoom;
inline core::Event<> OnLeftRoom;
/// Never raised: the client asks for a new room list instead.
inline core::Event<> OnRoomNotFound;
inline core::Event<> OnRoomPasswordIsWrong;
/// The server had no seat in the room asked for.
inline core::Event<> OnRoomIsFull;
/// The server had no seat, or no room for another room.
inline core::Event<> OnServerIsFull;
inline core::Event<std::vector<RoomData>> OnRoomListUpdated;
inline core::Event<> OnFriendListUpdated;
/// Before another client's request destroys an object.
inline core::Event<core::Ref<VelmoraSyncView>, core::Ref<engine::SceneObject>> OnPreNetDestroy;
inline core::Event<PlayerDataPacket> OnMasterClientSwitched;
inline core::Event<PlayerDataPacket> OnPlayerConnected;
/// The player's objects are destroyed after the handlers have run.
inline core::Event<PlayerDataPacket> OnPlayerDisconnected;
/// Key, sender and bytes.
inline core::Event<std::string, std::uint64_t, core::Bytes> OnCustomDataReaded;

} // namespace VelmoraNetwork
} // namespace network
