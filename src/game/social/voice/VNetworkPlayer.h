#pragma once

#include "game/Game.h"
#include "voice/VoiceComms.h"

namespace game {

/// Tells the voice session which character a player is.
class VNetworkPlayer final : public voice::PlayerTracker {
public:
    static void Describe(TypeInfo<VNetworkPlayer>& type);

    Kind PlayerType() const override;
    /// The owner's copy also tells the others.
    void SetPlayerName(const std::string& name);

private:
    void OnStart() override;
    void OnEnable() override { SetTracking(true); }
    void OnDisable() override { SetTracking(false); }
    void SetTracking(bool tracking);

    Ref<voice::VoiceComms> comms;
    bool IsTracking = false;
};

} // namespace game
