/*
 * Registers a character with the voice session under its player's voice name. The owner's copy
 * takes the name from the session and sends it on, and the other copies start tracking once it
 * reaches them.
 */
#include "game/social/voice/VNetworkPlayer.h"

#include "network/Network.h"

namespace game {

REGISTER_COMPONENT(VNetworkPlayer, voice::PlayerTracker);

void VNetworkPlayer::Describe(TypeInfo<VNetworkPlayer>& type) {
    type.Remote("SetPlayerName", &VNetworkPlayer::SetPlayerName);
}

VNetworkPlayer::Kind VNetworkPlayer::PlayerType() const {
    return Get<VelmoraSyncView>()->IsMine() ? Kind::Local : Kind::Remote;
}

void VNetworkPlayer::OnStart() {
    comms = Scenes::FindFirst<voice::VoiceComms>();
    if (!comms) return Log::Error("[VNetworkPlayer] The scene has no VoiceComms");
    SetTracking(true);
    if (PlayerType() != Kind::Local) return;
    if (!comms->LocalPlayerName().empty()) SetPlayerName(comms->LocalPlayerName());
    comms->LocalPlayerNameChanged.Add(this, &VNetworkPlayer::SetPlayerName);
}

void VNetworkPlayer::SetPlayerName(const std::string& name) {
    // Tracking stops while PlayerId still holds the old name, and starts again under the new one.
    SetTracking(false);
    PlayerId = name;
    SetTracking(IsRunning());
    if (PlayerType() == Kind::Local)
        Get<VelmoraSyncView>()->RPC("SetPlayerName", *this, RpcTarget::OthersBuffered, name);
}

void VNetworkPlayer::SetTracking(bool tracking) {
    tracking = tracking && !PlayerId.empty();
    // Without comms the flag stays as it was, so an enable before OnStart does not count as
    // tracking.
    if (!comms || std::exchange(IsTracking, tracking) == tracking) return;
    tracking ? comms->TrackPlayerPosition(*this) : comms->StopTracking(*this);
}

} // namespace game
