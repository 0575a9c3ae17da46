// The two connections, their settings and the local player's identity.
#include "network/internal/State.h"
#include "protocol/packets/ConnectionPackets.h"

namespace network {

using namespace VelmoraNetworkBackground;
namespace Log = core::Log;

namespace {

// 719,162 days of 86,400 seconds each. Adding it moves a time counted from 1970 to one counted
// from year one.
constexpr double SecondsFromYearOneTo1970 = 62'135'596'800;

LoadBalancerClient& LoadBalancer() {
    return State::Get().LoadBalancer;
}

GameServerClient& GameServer() {
    return State::Get().GameServer;
}

// The settings stay locked while the returned handle lives: to the end of the statement for a
// temporary, to the end of the scope for a named one.
auto HeldSettings() {
    return State::Get().Settings.Lock();
}

// True tells the caller to stop; the warning has then been logged.
bool IgnoredOffline(std::string_view request) {
    if (!OfflineMode()) return false;
    Log::Warning("[VelmoraNetworkBackground] Offline mode enabled. Ignoring {}.", request);
    return true;
}

// The two tests are independent, so both servers hear of a change if both are ready. With neither
// ready nothing is sent, and the value remains in the settings.
void TellServers(const auto& packet) {
    if (LoadBalancer().IsReady()) LoadBalancer().SendData(packet);
    if (GameServer().IsReady()) GameServer().SendData(packet);
}

} // namespace

void VelmoraNetwork::ConnectToLB(const std::string& address, int port, const std::string& gameKey) {
    // Stored before any check, so the key is kept even when the connection is refused below.
    SetGameKey(gameKey);
    if (IgnoredOffline("ConnectToLB")) return;
    if (IsConnectedToGameServer())
        return Log::Warning("[VelmoraNetworkBackground] Connected to gameServer ignoring connect to LB.");
    Init();
    // Init may leave the network uninitialised, in which case no connection is attempted.
    if (Inited()) LoadBalancer().CreateConnection(address, port);
}

void VelmoraNetworkBackground::ConnectToGS(const RoomData& room) {
    if (IgnoredOffline("ConnectToGS") || IsConnectedToGameServer()) return;
    Init();
    if (Inited()) GameServer().CreateConnection(room);
}

void VelmoraNetworkBackground::DisconnectLB() {
    if (IgnoredOffline("DisconnectLB")) return;
    // A connection that is still being set up is not ready, so it gets the warning and is left as
    // it is.
    if (!IsConnectedToLBandReady()) return Log::Warning("[VelmoraNetworkBackground] Connection To LB is NOT Ready!");
    LoadBalancer().Disconnect();
}

void VelmoraNetworkBackground::DisconnectGS() {
    if (IgnoredOffline("DisconnectGS")) return;
    if (!IsConnectedToGameServerAndReady())
        return Log::Warning("[VelmoraNetworkBackground] Connection To GS is NOT Ready!");
    GameServer().LeaveRoom();
}

void VelmoraNetwork::Disconnect() {
    // Offline there is no server to leave, but a room may still be open and is left instead.
    if (IgnoredOffline("Disconnect")) {
        if (InRoom()) LeaveRoom();
        return;
    }
    // Testing here avoids the warnings that the two helpers log for a connection that is not
    // ready.
    if (IsConnectedToLBandReady()) DisconnectLB();
    if (IsConnectedToGameServerAndReady()) DisconnectGS();
}

int VelmoraNetwork::Ping() {
    // The load balancer is asked first if both are connected, while GetTime and PlayerID prefer
    // the game server.
    if (IsConnectedToLB()) return LoadBalancer().GetPing();
    if (IsConnectedToGameServer()) return GameServer().GetPing();
    Log::Warning("Not connected but requested ping!");
    return 0;
}

double VelmoraNetwork::GetTime() {
    // Takes the first server that is ready, the game server before the load balancer. The peer is
    // kept in a local so that the one tested is the one read. With neither ready the result is 0,
    // which callers must not take for a real time.
    for (ServerClient* client : std::initializer_list<ServerClient*>{&GameServer(), &LoadBalancer()})
        if (const PeerPtr peer = client->Connection(); peer && client->IsReady())
            return SecondsFromYearOneTo1970 + peer->RemoteUtcTime();
    return 0;
}

std::uint64_t VelmoraNetwork::PlayerID() {
    // Offline the only player has ID 1 inside a room and 0 outside it.
    if (OfflineMode()) return InRoom() ? 1 : 0;
    return IsConnectedToGameServer() ? GameServer().PlayerID() : LoadBalancer().PlayerID();
}

void VelmoraNetwork::SetPlayerName(std::string name) {
    // The name is copied here and moved into the packet afterwards; in the other order the
    // settings would receive a moved-from string. The lock ends with this statement, before
    // anything is sent.
    HeldSettings()->PlayerName = name;
    TellServers(PlayerNameChangedPacket{std::move(name)});
}

void VelmoraNetwork::SetFriendID(std::string friendID) {
    HeldSettings()->FriendID = friendID;
    TellServers(FriendIDChangedPacket{std::move(friendID)});
}

void VelmoraNetwork::SetOfflineMode(bool offline) {
    // Must happen before the flag is set, because Disconnect in offline mode only leaves the room
    // and would keep the connections open.
    if (offline && IsConnected()) Disconnect();
    State::Get().OfflineMode = offline;
}

void VelmoraNetworkBackground::SimulateLatency(bool enabled, int minMilliseconds, int maxMilliseconds) {
    // One lock spans the three writes, so no other holder of the lock sees a new minimum beside an
    // old maximum.
    const auto settings = HeldSettings();
    settings->Simulation.Latency = enabled;
    settings->Simulation.MinLatencyMs = minMilliseconds;
    settings->Simulation.MaxLatencyMs = maxMilliseconds;
}

void VelmoraNetworkBackground::SimulateLoss(int percent) {
    const auto settings = HeldSettings();
    // Zero or less switches the loss off; 5, for example, switches it on at five percent.
    settings->Simulation.PacketLoss = percent > 0;
    settings->Simulation.PacketLossPercent = percent;
}

bool VelmoraNetwork::IsConnectedToLB() {
    return LoadBalancer().IsConnected();
}

bool VelmoraNetwork::IsConnectedToGameServer() {
    return GameServer().IsConnected();
}

bool VelmoraNetwork::IsConnected() {
    return IsConnectedToLB() || IsConnectedToGameServer();
}

// The stronger test of the two: sending and disconnecting ask for a ready connection, while the
// guards against connecting twice ask only for a connected one.
bool VelmoraNetwork::IsConnectedToLBandReady() {
    return LoadBalancer().IsReady();
}

bool VelmoraNetwork::IsConnectedToGameServerAndReady() {
    return GameServer().IsReady();
}

bool VelmoraNetwork::IsConnectedAndReady() {
    return IsConnectedToLBandReady() || IsConnectedToGameServerAndReady();
}

Guid VelmoraNetworkBackground::UniqueGUIDLB() {
    return LoadBalancer().UniqueGUID();
}

Guid VelmoraNetworkBackground::UniqueGUIDGS() {
    return GameServer().UniqueGUID();
}

bool VelmoraNetwork::OfflineMode() {
    // Kept on the state itself, so reading it does not take the settings lock.
    return State::Get().OfflineMode;
}

std::string VelmoraNetwork::PlayerName() {
    // The copy is made while the lock is still held, so the caller's string is independent of
    // later changes.
    return HeldSettings()->PlayerName;
}

std::string VelmoraNetwork::FriendID() {
    return HeldSettings()->FriendID;
}

std::string VelmoraNetwork::GameKey() {
    return HeldSettings()->GameKey;
}

void VelmoraNetwork::SetGameKey(std::string key) {
    // Only stored. Unlike the name and the friend ID, a new key is not announced to servers that
    // are already connected.
    HeldSettings()->GameKey = std::move(key);
}

int VelmoraNetwork::TickRate() {
    return HeldSettings()->TickRate;
}

void VelmoraNetwork::SetTickRate(int rate) {
    HeldSettings()->TickRate = rate;
}

bool VelmoraNetwork::NetworkStatisticsEnabled() {
    return HeldSettings()->NetworkStatisticsEnabled;
}

void VelmoraNetwork::SetNetworkStatisticsEnabled(bool enabled) {
    HeldSettings()->NetworkStatisticsEnabled = enabled;
}

bool VelmoraNetwork::EncryptionEnabled() {
    return HeldSettings()->EncryptionEnabled;
}

void VelmoraNetwork::SetEncryptionEnabled(bool enabled) {
    HeldSettings()->EncryptionEnabled = enabled;
}

} // namespace network
