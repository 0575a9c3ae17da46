#include "voice/Session.h"

#include "engine/scene/Time.h"

namespace voice {
namespace {

using core::ByteView;

constexpr double UnansweredHelloSeconds = 0.5;
/// An answered hello is still repeated, in case the host has started afresh.
constexpr double AnsweredHelloSeconds = 5;

} // namespace

void VoiceServer::SetLocalPeer(PeerID peer, std::function<void(ByteView)> deliver) {
    localPeer = peer;
    deliverLocally = std::move(deliver);
}

void VoiceServer::Receive(PeerID sender, ByteView bytes) {
    std::optional<Packet> packet = Decode(bytes);
    if (!packet) return;
    if (const auto* hello = std::get_if<Hello>(&*packet)) {
        listeners[sender] = hello->Listening;
        Send(sender, Encode(Welcome{hello->Number}), true);
    } else if (auto* speech = std::get_if<Speech>(&*packet)) {
        speech->Talker = sender;
        const core::Bytes relayed = Encode(*speech);
        for (const auto& [peer, rooms] : listeners)
            if (peer != sender && rooms.contains(speech->Room)) Send(peer, relayed, false);
    }
}

void VoiceServer::Send(PeerID peer, ByteView packet, bool reliable) {
    if (deliverLocally && peer == localPeer)
        deliverLocally(packet);
    else if (reliable)
        SendReliable(peer, packet);
    else
        SendUnreliable(peer, packet);
}

void VoiceClient::Listen(const Rooms& rooms) {
    const double now = engine::Time::RealNow();
    if (rooms != hello.Listening) {
        hello = {hello.Number + 1, rooms};
        welcome = false;
    } else if (now < nextHello) {
        return;
    }
    nextHello = now + UnansweredHelloSeconds;
    SendReliable(Encode(hello));
}

void VoiceClient::Receive(ByteView bytes) {
    const std::optional<Packet> packet = Decode(bytes);
    if (!packet) return;
    if (const auto* answer = std::get_if<Welcome>(&*packet); answer && answer->Number == hello.Number) {
        welcome = true;
        nextHello = engine::Time::RealNow() + AnsweredHelloSeconds;
    }
    // A room that was just left may still be relayed for a moment.
    if (const auto* speech = std::get_if<Speech>(&*packet); speech && hello.Listening.contains(speech->Room) && Heard)
        Heard(*speech);
}

} // namespace voice
