#include "voice/Session.h"

#include "engine/scene/Time.h"
#include "voice/Devices.h"

#include <algorithm>
#include <iterator>

namespace voice {
namespace {

using core::ByteView;

constexpr double UnansweredHelloSeconds = 0.5;
/// An answered hello is still repeated, in case the host has started afresh.
constexpr double AnsweredHelloSeconds = 5;
/// A talker speaks a frame each `FrameSeconds`; a slow machine sends what a few frames of its own have gathered.
constexpr double FramesPerSecond = 1.1 / FrameSeconds;
constexpr double BurstFrames = 25;
constexpr std::size_t MostSpeakingRows = 1024;

} // namespace

void VoiceServer::SetLocalPeer(PeerID peer, std::function<void(ByteView)> deliver) {
    localPeer = peer;
    deliverLocally = std::move(deliver);
}

void VoiceServer::Receive(PeerID sender, ByteView bytes) {
    std::optional<Packet> packet = Decode(bytes);
    if (!packet) return;
    if (const auto* hello = std::get_if<Hello>(&*packet)) {
        Rooms& rooms = listeners[sender];
        rooms.clear();
        std::ranges::copy_if(hello->Listening, std::inserter(rooms, rooms.end()),
                             [&](const std::string& room) { return MayHearRoom(sender, room); });
        // Unwelcome, it comes again soon: a role that has just changed may be known here a moment later.
        if (rooms.size() == hello->Listening.size()) Send(sender, Encode(Welcome{hello->Number}), true);
    } else if (auto* speech = std::get_if<Speech>(&*packet)) {
        if (speech->Encoded.size() > MaxFrameBytes || !MayHearRoom(sender, speech->Room)) return;
        // Only rooms that the talker may speak into get a row, so a talker has a few at most; a host that lets anyone
        // speak anywhere starts afresh now and then.
        if (speaking.size() > MostSpeakingRows) speaking.clear();
        if (!speaking[{sender, speech->Room}].Take(1, FramesPerSecond, BurstFrames)) return;
        speech->Talker = sender;
        const core::Bytes relayed = Encode(*speech);
        std::vector<PeerID> hearers;
        for (const auto& [peer, rooms] : listeners) {
            if (peer == sender || !rooms.contains(speech->Room)) continue;
            if (deliverLocally && peer == localPeer)
                deliverLocally(relayed);
            else
                hearers.push_back(peer);
        }
        if (!hearers.empty()) RelayUnreliable(hearers, relayed);
    }
}

void VoiceServer::RelayUnreliable(const std::vector<PeerID>& peers, ByteView packet) {
    for (const PeerID peer : peers) SendUnreliable(peer, packet);
}

void VoiceServer::ClientDisconnected(PeerID peer) {
    listeners.erase(peer);
    std::erase_if(speaking, [&](const auto& entry) { return entry.first.first == peer; });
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
