#pragma once

#include "voice/CommsNetwork.h"
#include "voice/Devices.h"
#include "voice/Triggers.h"

namespace voice {

class Encoder;
class Talker;

/// Base of a component that says which scene object a named player is.
class PlayerTracker : public Component {
public:
    enum class Kind { Local = 1, Remote = 2 };

    virtual Kind PlayerType() const = 0;
    Vec3 Position() const { return GetTransform().Position(); }
    Quat Rotation() const { return GetTransform().Rotation(); }

    /// The player's name in the voice session.
    std::string PlayerId;
};

/// The local player's voice: records and sends while a broadcast trigger is open, and mixes what the receipt triggers
/// bring in. It needs a `CommsNetwork` on its object.
class VoiceComms final : public Component {
public:
    static void Describe(TypeInfo<VoiceComms>& type);

    VoiceComms();
    ~VoiceComms() override;

    /// Empty until it is given one.
    const std::string& LocalPlayerName() const { return localPlayerName; }
    void SetLocalPlayerName(std::string name);

    void TrackPlayerPosition(PlayerTracker& player) { trackers.emplace_back(player); }
    void StopTracking(PlayerTracker& player) { std::erase(trackers, &player); }

    /// The access tokens that the local player holds.
    voice::Tokens Tokens;
    Event<std::string> LocalPlayerNameChanged;
    /// Who is not to be heard here.
    std::function<bool(PeerID)> IsMuted;

    /// The devices, unless replaced.
    std::unique_ptr<SpeechSource> Source = SpeechSource::Default();
    std::unique_ptr<SpeechSink> Sink = SpeechSink::Default();

    Ref<ReceiptTrigger> GlobalVoiceChat;
    Ref<ReceiptTrigger> TeamVoiceChat;

private:
    void OnCreate() override { network = Get<CommsNetwork>(); }
    void OnLateUpdate() override;

    void Record(VoiceClient* client);
    void Hear(const Speech& speech);
    void Play();
    std::vector<std::string> TrackedNames() const;

    Ref<CommsNetwork> network;
    std::string localPlayerName;
    std::vector<Ref<PlayerTracker>> trackers;
    /// Exists while the player talks.
    std::unique_ptr<Encoder> encoder;
    Speech outgoing;
    std::map<PeerID, std::unique_ptr<Talker>> talkers;
    /// The rooms heard and talked into, kept from frame to frame.
    Rooms listening;
    Rooms broadcasting;
};

} // namespace voice
