// Keyed messages, and the scene ID that tells the server which map a buffered packet belongs to.
#include "network/internal/State.h"

#include "core/Text.h"

#include <algorithm>

namespace network {

using namespace VelmoraNetworkBackground;
namespace Log = core::Log;

namespace {

// Without a room the request is logged and dropped; nothing is queued for later.
bool RequireRoom(std::string_view request) {
    if (InRoom()) return true;
    Log::Error("[VelmoraNetworkBackground] {} Ignored because not connected to GS.", request);
    return false;
}

} // namespace

void VelmoraNetwork::SendCustomData(const std::string& key, const core::Bytes& data, RpcTarget target,
                                    bool isMainInBuffer) {
    if (!RequireRoom("SendCustomData")) return;
    // These targets are sent reliably only when isMainInBuffer is set; the rest are always
    // reliable. Others with the flag unset goes out unreliably, All goes out reliably. The last
    // comparison depends on the order of RpcTarget, so a value added after PlayerIDs falls into
    // this group.
    const bool reliableOnRequest =
        IsUnreliable(target) || target == RpcTarget::Others || target >= RpcTarget::PlayerIDs;
    const CustomDataPacket packet{
        key, PlayerID(), IsBuffered(target), !reliableOnRequest || isMainInBuffer, isMainInBuffer, data, target};
    // A lone player has nobody to send to, but a buffered packet must still reach the server for
    // those who join later.
    if (CountOfPlayersInRoom() > 1 || packet.AddToBuffer) State::Get().GameServer.SendData(packet);
    // The sender's own handlers run here at once, even if the packet was not sent because the room
    // is otherwise empty.
    if (target == RpcTarget::AllBuffered || target == RpcTarget::All || target == RpcTarget::AllUnreliable)
        RaiseLogged(OnCustomDataReaded, packet.Key, packet.PlayerID, packet.Data);
}

void VelmoraNetwork::SendCustomData(const std::string& key, const core::Bytes& data,
                                    const std::vector<std::uint64_t>& targetPlayers, bool isReliable, bool addToBuffer,
                                    bool isMainInBuffer) {
    if (!RequireRoom("SendCustomData")) return;
    const CustomDataPacket packet{key,  PlayerID(),           addToBuffer,  isReliable, isMainInBuffer,
                                  data, RpcTarget::PlayerIDs, targetPlayers};
    // Counting only decides yes or no, so a sender listed twice is still notified once.
    if (std::ranges::count(targetPlayers, packet.PlayerID) > 0)
        RaiseLogged(OnCustomDataReaded, packet.Key, packet.PlayerID, packet.Data);
    State::Get().GameServer.SendData(packet);
}

void VelmoraNetworkBackground::ClearCustomDataByKey(const std::string& key) {
    if (RequireRoom("ClearCustomDataByKey")) State::Get().GameServer.SendData(ClearCustomDataPacket{key});
}

std::uint32_t VelmoraNetworkBackground::SceneID() {
    return State::Get().SceneID;
}

void VelmoraNetworkBackground::UpdateSceneID(std::uint32_t sceneID, bool send) {
    // Each client stores the ID, but only the master client passes it on, and only when asked to.
    State::Get().SceneID = sceneID;
    if (!send || !IsMasterClient()) return;
    State::Get().GameServer.SendData(SceneIDPacket{sceneID});
    Log::Info("[VelmoraNetworkBackground] New SceneID={}", sceneID);
}

void VelmoraNetworkBackground::RequestSceneID() {
    if (RequireRoom("RequestSceneID")) State::Get().GameServer.SendData(RequestSceneIDPacket{});
}

void VelmoraNetwork::ClearOldSceneBuffer() {
    // Offline mode returns silently, before RequireGameServer is consulted.
    if (OfflineMode() || !RequireGameServer("ClearOldSceneBuffer")) return;
    // Names the scene before the current one: with SceneID 7 the packet carries 6. The ID must
    // therefore already have been advanced to the new scene.
    if (InRoom() && IsMasterClient())
        State::Get().GameServer.SendData(ClearOldSceneBufferPacket{SceneID() - 1});
    else
        Log::Error("[VelmoraNetworkBackground] ClearOldSceneBuffer Ignored InRoom={} IsMasterClient={}",
                   core::BoolText(InRoom()), core::BoolText(IsMasterClient()));
}

} // namespace network
