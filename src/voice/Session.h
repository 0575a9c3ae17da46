#pragma once

#include "core/Allowance.h"
#include "voice/Packets.h"

#include <functional>
#include <map>
#include <vector>

// The two ends of a voice session. The game derives from both to carry their packets.
namespace voice {

/// The host's end: knows who listens to which room, and relays each frame to that room's other listeners.
class VoiceServer {
public:
    virtual ~VoiceServer() = default;

    virtual void Connect() {}
    virtual void Disconnect() {
        listeners.clear();
        speaking.clear();
    }

    /// A talker's frames are relayed at the rate that it speaks, with a small burst, and no longer than the encoder
    /// writes them; a hello listens to the rooms that its sender may hear, and no others.
    void Receive(PeerID sender, core::ByteView packet);
    void ClientDisconnected(PeerID peer);

    /// Whether a member may hear, and so speak into, a room; every room while it is not set.
    std::function<bool(PeerID, const std::string& room)> MayHear;

    /// The host talks and listens too: packets for `peer` go to `deliver` instead of the transport.
    void SetLocalPeer(PeerID peer, std::function<void(core::ByteView)> deliver);

protected:
    virtual void SendReliable(PeerID peer, core::ByteView packet) = 0;
    virtual void SendUnreliable(PeerID peer, core::ByteView packet) = 0;
    /// One frame for all who hear it. A network that hands one message on to many overrides it, so that a talker costs
    /// the host one message a frame and not one for each listener of a full room.
    virtual void RelayUnreliable(const std::vector<PeerID>& peers, core::ByteView packet);

private:
    void Send(PeerID peer, core::ByteView packet, bool reliable);

    bool MayHearRoom(PeerID peer, const std::string& room) const { return !MayHear || MayHear(peer, room); }

    std::map<PeerID, Rooms> listeners;
    /// What each talker may still send into each room.
    std::map<std::pair<PeerID, std::string>, core::Allowance> speaking;
    PeerID localPeer = 0;
    std::function<void(core::ByteView)> deliverLocally;
};

/// A member's end: keeps the host told of its rooms, sends speech and hands on what it hears.
class VoiceClient {
public:
    virtual ~VoiceClient() = default;

    virtual void Connect() {}
    virtual void Disconnect() {}

    /// Call it every frame.
    void Listen(const Rooms& rooms);
    void Talk(const Speech& speech) { SendUnreliable(Encode(speech)); }
    void Receive(core::ByteView packet);

    /// The host knows the current rooms.
    bool IsWelcome() const { return welcome; }

    std::function<void(const Speech&)> Heard;

protected:
    virtual void SendReliable(core::ByteView packet) = 0;
    virtual void SendUnreliable(core::ByteView packet) = 0;

private:
    Hello hello;
    bool welcome = false;
    double nextHello = 0;
};

} // namespace voice
