#pragma once

#include "voice/Packets.h"

#include <functional>
#include <map>

// The two ends of a voice session. The game derives from both to carry their packets.
namespace voice {

/// The host's end: knows who listens to which room, and relays each frame to that room's other listeners.
class VoiceServer {
public:
    virtual ~VoiceServer() = default;

    virtual void Connect() {}
    virtual void Disconnect() { listeners.clear(); }

    void Receive(PeerID sender, core::ByteView packet);
    void ClientDisconnected(PeerID peer) { listeners.erase(peer); }

    /// The host talks and listens too: packets for `peer` go to `deliver` instead of the transport.
    void SetLocalPeer(PeerID peer, std::function<void(core::ByteView)> deliver);

protected:
    virtual void SendReliable(PeerID peer, core::ByteView packet) = 0;
    virtual void SendUnreliable(PeerID peer, core::ByteView packet) = 0;

private:
    void Send(PeerID peer, core::ByteView packet, bool reliable);

    std::map<PeerID, Rooms> listeners;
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
