/*
 * Creates the one State object and fills its inbox, where work items and game packets share a lock
 * so that their order of arrival is kept.
 */
#include "network/internal/State.h"

namespace network {

State& State::Get() {
    static auto* state = new State; // Never destroyed: the network thread may outlive `main`.
    return *state;
}

void State::AddDataQueue(QueueDataHandler item) {
    const auto inbox = Inbox.Lock();
    inbox->DataQueue.push_back(std::move(item));
    ++inbox->ItemsQueued;
}

void State::AddGamePacketToQueue(GamePacket packet) {
    const auto inbox = Inbox.Lock();
    // A packet stored after 5 items waits for a drain that has counted at least 5.
    inbox->GamePackets.push_back({std::move(packet), inbox->ItemsQueued});
}

bool RequireGameServer(std::string_view request) {
    if (VelmoraNetwork::IsConnectedToGameServerAndReady()) return true;
    core::Log::Error("[VelmoraNetworkBackground] IsConnectedToGameServerAndReady=False {} ignored.", request);
    return false;
}

} // namespace network
