#pragma once

#include "protocol/NetworkUtils.h"
#include "protocol/packets/RoomPackets.h"
#include "support/GameWindow.h"
#include "support/Scenario.h"
#include "transport/Host.h"

#include <deque>

namespace support {

/// A peer that speaks to the server by hand, unscrambled, and never loads a map: as quick as a hostile one can be.
class RawPeer final : transport::Listener {
public:
    /// Connects to one of the server's roles and says that hello.
    RawPeer(std::uint16_t port, const auto& hello) : peer(host.Connect("127.0.0.1", port, "velmora")) {
        Await([&] { return peer->State() == transport::ConnectionState::Connected; });
        // Without a key of ours, the server scrambles nothing.
        Send(hello);
        AwaitAcceptance();
    }
    ~RawPeer() override;

    /// The room that the load balancer lists first, when this peer speaks to it.
    protocol::RoomData FirstListedRoom();
    /// Enters that room on the game server, and returns once the server has taken everything sent so far.
    void Enter(const protocol::RoomData& room);
    void Send(const auto&... packet) { SendFrame(protocol::NetworkUtils::WriteData(packet...)); }
    /// Returns once the server has taken everything sent so far.
    void Settle();

    std::uint64_t ID = 0;

private:
    void SendFrame(const protocol::NetDataWriter& frame);
    void AwaitAcceptance();
    /// The next frame of that type, skipping the others.
    template <class Packet>
    Packet Next();
    void Await(const std::function<bool()>& done);
    void OnPeerConnected(const transport::PeerPtr&) override {}
    void OnReceive(const transport::PeerPtr&, core::ByteView message) override;
    void OnPeerDisconnected(const transport::PeerPtr&, transport::DisconnectReason, core::ByteView) override {}

    transport::Host host{{.Address = "127.0.0.1"}};
    transport::PeerPtr peer;
    std::deque<core::Bytes> frames;
};

/// The data of a call of a remote method that takes one text, by the names of the remote-call table.
core::Bytes CallWithText(std::string_view className, std::string_view method, const std::string& text);

/// A room that a hostile peer attacks while honest players play in it. Ann, a scripted client, hosts it; the game
/// itself, `velmora`, joins it through its own screens as Vera, and Bob and then Eve, the attacker, join it too. What
/// the server and each honest client take once all are in is kept, to be compared after the attack.
class HostileRoom {
    std::unique_ptr<GameAtMenu> window;

public:
    explicit HostileRoom(Scenario& scenario, const std::string& mode = "FFA");

    /// Waits until Ann shows a chat line that has those words.
    void AwaitLine(std::string_view words, double timeout = 120);
    /// Seconds from a line that Bob says until Ann shows it; fails past `timeout`.
    double ChatDelay(std::string_view words, double timeout = 120);

    /// A chat line and a hit cross the room, a late player joins within `joinSeconds`, and neither the server nor
    /// any honest client has grown by more than `megabytes` since all were in; the game logged no exception.
    void ExpectPlayToGoOn(double joinSeconds = 20, double megabytes = 96);

    /// Seconds that a new guest takes to join the room and load its map; he leaves again once he is in.
    double LateJoin(const std::string& name);

    Scenario& Room;
    Client& Ann;
    Client& Bob;
    GameWindow& Game;
    Client& Eve;

private:
    static std::unique_ptr<GameAtMenu> EnterTheGame(Scenario& scenario, const std::string& mode,
                                                    const std::string& name);
    /// The processes of the server and of the honest players, with what each took once all were in.
    std::vector<std::pair<int, double>> Footprints() const;

    std::vector<std::pair<int, double>> start;
    int players = 4;
};

} // namespace support
