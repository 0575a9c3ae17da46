/*
 * Runs the local player's side of voice once a frame: it tells the client which rooms to hear,
 * sends newly recorded frames to the rooms open for talk, and mixes waiting speech into the sink.
 * Arriving speech enters through the client's `Heard` callback and waits in one `Talker` for each
 * peer until `Play` draws on it.
 */
#include "voice/VoiceComms.h"

#include "voice/internal/Codec.h"

#include <limits>

namespace voice {
namespace {

/// Bounds the decoders that a hostile host could make us keep.
constexpr std::size_t MaxTalkers = 32;

} // namespace

REGISTER_COMPONENT(PlayerTracker, Component);
REGISTER_COMPONENT(VoiceComms, Component);

void VoiceComms::Describe(TypeInfo<VoiceComms>& type) {
    type.Field("GlobalVoiceChat", &VoiceComms::GlobalVoiceChat)
        .Field("TeamVoiceChat", &VoiceComms::TeamVoiceChat)
        .State("Tracked", &VoiceComms::TrackedNames)
        .State("Listening", [](VoiceComms& self) {
            const Rooms rooms = RoomTrigger::OpenRooms<ReceiptTrigger>(self.Tokens);
            return std::vector(rooms.begin(), rooms.end());
        });
}

VoiceComms::VoiceComms() = default;
VoiceComms::~VoiceComms() = default;

void VoiceComms::SetLocalPlayerName(std::string name) {
    if (name == localPlayerName) return;
    localPlayerName = std::move(name);
    LocalPlayerNameChanged.Raise(localPlayerName);
}

std::vector<std::string> VoiceComms::TrackedNames() const {
    std::vector<std::string> names;
    for (const Ref<PlayerTracker>& tracker : trackers)
        if (tracker) names.push_back(tracker->PlayerId);
    return names;
}

void VoiceComms::OnLateUpdate() {
    VoiceClient* client = network->Client();
    if (client) {
        if (!client->Heard) client->Heard = [this](const Speech& speech) { Hear(speech); };
        RoomTrigger::OpenRooms<ReceiptTrigger>(Tokens, listening);
        client->Listen(listening);
    }
    // Both run without a client too: `Record` then clears its rooms and stops the source, and
    // `Play` lets the remaining talkers run out.
    Record(client);
    Play();
}

void VoiceComms::Record(VoiceClient* client) {
    if (client)
        RoomTrigger::OpenRooms<BroadcastTrigger>(Tokens, broadcasting);
    else
        broadcasting.clear();
    const Rooms& rooms = broadcasting;
    if (rooms.empty()) {
        if (std::exchange(encoder, nullptr)) Source->Stop();
        return;
    }
    if (!encoder) {
        encoder = std::make_unique<Encoder>();
        // A new number makes `Hear` at the other end build a fresh `Talker`, whose decoder starts
        // anew as this encoder does. It is compared only for a difference, so the wrap from 255 to
        // 0 works as well.
        ++outgoing.Spurt;
        Source->Start();
    }
    // The sequence rises once for each frame, not for each room, since it marks the frame's place
    // in time.
    for (Frame frame; Source->Read(frame); ++outgoing.Sequence) {
        outgoing.Encoded = encoder->Encode(frame);
        for (const std::string& room : rooms) {
            outgoing.Room = room;
            client->Talk(outgoing);
        }
    }
}

void VoiceComms::Hear(const Speech& speech) {
    if (IsMuted && IsMuted(speech.Talker)) return;
    if (talkers.size() >= MaxTalkers && !talkers.contains(speech.Talker)) return;
    std::unique_ptr<Talker>& talker = talkers[speech.Talker];
    if (!talker || talker->Spurt() != speech.Spurt) talker = std::make_unique<Talker>(speech);
    talker->Put(speech);
}

void VoiceComms::Play() {
    using Limits = std::numeric_limits<std::int16_t>;
    while (!talkers.empty() && Sink->WantsFrame()) {
        Frame mix{};
        for (const auto& [peer, talker] : talkers) {
            const Frame frame = talker->Next();
            // Sums are made in int and clamped after each talker: 30000 + 10000 gives 32767, where
            // a bare 16-bit cast would wrap to -25536.
            for (std::size_t i = 0; i < mix.size(); ++i)
                mix[i] = static_cast<std::int16_t>(Clamp<int>(mix[i] + frame[i], Limits::min(), Limits::max()));
        }
        Sink->Write(mix);
        std::erase_if(talkers, [](const auto& entry) { return entry.second->HasEnded(); });
    }
}

} // namespace voice
