#pragma once

#include "core/Log.h"
#include "core/ThrottledReport.h"
#include "protocol/Budgets.h"
#include "protocol/NetworkUtils.h"
#include "protocol/packets/PlayerPackets.h"
#include "transport/Host.h"

#include <chrono>
#include <functional>
#include <map>
#include <unordered_map>

namespace server {

using namespace protocol;
using transport::DeliveryMethod;

class Room;

/// One connected client.
struct Client {
    transport::PeerPtr Peer;
    /// Its ID is 0 until the hello.
    PlayerDataPacket Player;
    core::Bytes SharedKey;
    /// The room it has entered, if any.
    server::Room* Room = nullptr;
    std::chrono::steady_clock::time_point ConnectedAt = std::chrono::steady_clock::now();
    /// When it said hello, or last left a room.
    std::chrono::steady_clock::time_point IdleSince = ConnectedAt;
    /// Names it in the log's throttle.
    std::uint64_t Serial = 0;
    /// What it has spent of each kind's budget.
    std::map<int, Allowance> Spent;

    void SendFrame(const NetDataWriter& frame, DeliveryMethod delivery = DeliveryMethod::ReliableOrdered) const;
    void Send(const auto& packet) const { SendFrame(NetworkUtils::WriteData(packet)); }
};

/// What the load balancer and the game server both do: check the key, answer the hello, unscramble, keep names.
class Role : public transport::Listener {
public:
    /// A connection must say hello within this time, and one address may hold no more than so many that have not, nor
    /// all together more than the most in all.
    static constexpr std::chrono::seconds HelloDeadline{5};
    static constexpr std::size_t SilentPerAddress = 16;
    static constexpr std::size_t SilentInAll = 64;
    /// Greeted connections take the seats; those in no room are idle, and one address may hold so many of them.
    static constexpr std::size_t Seats = 256;
    static constexpr std::size_t IdlePerAddress = 32;

    /// "address:port" less the port.
    static std::string AddressOf(const std::string& endPoint);

    /// The greeted clients by friend ID.
    const std::unordered_multimap<std::string, const Client*>& Friends() const { return friends; }

    /// Drops the connections that have not said hello in time, which would otherwise hold their seats for ever, and
    /// those that have stayed out of rooms too long where they ought to enter one. The deadlines count up to
    /// `heardUpTo`, before which all that came in has been read: a busy server that reads a hello late, which came in
    /// time, sheds nobody for it.
    void ShedSilent(std::chrono::steady_clock::time_point heardUpTo);

protected:
    /// `idleDeadline`: how long a greeted client may stay in no room; zero lets it stay.
    Role(std::string gameKey, ClientPacketType helloType, std::chrono::seconds idleDeadline = {})
        : gameKey(std::move(gameKey)), helloType(helloType), idleDeadline(idleDeadline) {}

    /// Whether the client is in no room.
    static bool IsIdle(const Client& client) { return client.Room == nullptr; }

    std::map<const transport::Peer*, Client> clients;

private:
    virtual void OnGreeted(Client&) {}
    /// Throws `ProtocolError` for garbage, which drops the client.
    virtual void HandleGreeted(Client& client, ClientPacketType type, NetDataReader& body) = 0;
    virtual void OnLeft(Client&) {}

    transport::RequestAnswer OnConnectionRequest(std::string_view key) final;
    void OnPeerConnected(const transport::PeerPtr& peer) final;
    void OnReceive(const transport::PeerPtr& peer, core::ByteView message) final;
    void OnPeerDisconnected(const transport::PeerPtr& peer, transport::DisconnectReason, core::ByteView) final;

    void Read(Client& client, core::ByteView message);
    void Handle(Client& client, ClientPacketType type, NetDataReader& body);
    /// Whether the message fits what its sender may send of its kind; past that it is dropped, with a line a second.
    bool Admit(Client& client, ClientPacketType type, NetDataReader& body);
    bool Spend(Client& client, int kind, const Budget& budget, std::size_t bytes, std::string_view name);
    void Refuse(const Client& client, int kind, std::string_view what);
    /// The live connections that `picks` chooses, by address, with the one of each that has waited longest `since`.
    struct Crowd {
        std::size_t Count = 0;
        Client* Longest = nullptr;
    };
    std::map<std::string, Crowd> CrowdsOf(const std::function<bool(const Client&)>& picks,
                                          std::chrono::steady_clock::time_point Client::*since);
    /// Disconnects the live connections that `picks` chooses, and returns how many.
    int Drop(const std::function<bool(const Client&)>& picks);
    /// Frees a seat for one more greeted client, or returns false when every seat is taken by players in rooms.
    bool Seat(const Client& newcomer);
    void Greet(Client& client, const auto& hello);
    void Rename(Client& client, std::string friendID);

    const std::string gameKey;
    const ClientPacketType helloType;
    const std::chrono::seconds idleDeadline;
    std::uint64_t lastPlayerID = 0;
    std::uint64_t lastSerial = 0;
    std::unordered_multimap<std::string, const Client*> friends;
    core::ThrottledReport refusals{
        [](int count, const std::string& what) { core::Log::Warning("[Server] Dropped {} more of {}", count, what); }};
    /// Refusals are told once a second at most.
    int refusedSilent = 0;
    std::chrono::steady_clock::time_point lastRefusalLine;
};

} // namespace server
