#pragma once

#include "server/internal/Role.h"
#include "server/internal/RoomBuffer.h"

#include <chrono>
#include <deque>
#include <list>
#include <set>

namespace server {

/// One room: who is in it, who may send what, and who receives it.
class Room {
public:
    explicit Room(RoomData record) : record(std::move(record)) {}

    /// With its password and the live player count.
    const RoomData& Record() const { return record; }
    bool IsEmpty() const { return members.empty(); }
    bool IsFull() const { return !IsEmpty() && members.size() >= record.MaxPlayers; }
    bool Admits(const RoomData& request) const { return !record.UsePassword || request.Password == record.Password; }
    double AgeSeconds() const;

    void Enter(Client& client);
    /// May close the room, which leaves it empty.
    void Leave(Client& client);

    /// Takes away a slice of the objects of players who have left, so that no departure holds up the server; true
    /// while some are left.
    bool TakeAwayLeftBehind();

    void Update(const Client& sender, const RoomData& changed);
    void SwitchMaster(const Client& sender, std::uint64_t playerID);
    void ReceiveGamePacket(const Client& sender, NetDataReader& body);

private:
    struct Member {
        server::Client* Client;
        ViewIDPoolHandler Range;
    };

    template <class... Packets>
    void HandleOneOf(const Client& sender, NetDataReader& body);
    void Handle(const Client& sender, RPCPacket packet);
    void Handle(const Client& sender, const InstantiatePacket& packet);
    void Handle(const Client& sender, RegisterSyncViewPacket packet);
    void Handle(const Client& sender, const DestroyPacket& packet);
    void Handle(const Client& sender, const DestroyAllPacket& packet);
    void Handle(const Client& sender, const RemoveRPCsPacket& packet);
    void Handle(const Client& sender, const ClearPlayerPacket& packet);
    void Handle(const Client& sender, CustomDataPacket packet);
    void Handle(const Client& sender, const ClearCustomDataPacket& packet);
    void Handle(const Client& sender, const SceneIDPacket& packet);
    void Handle(const Client& sender, const RequestSceneIDPacket& packet);
    void Handle(const Client& sender, const ClearOldSceneBufferPacket& packet);
    void Handle(const Client& sender, const CloseConnectionPacket& packet);

    /// Logs the first refusal of each sender.
    void Buffer(const Client& sender, bool kept);
    void Close();
    void MakeMaster(const Client& client);
    RoomReport Report() const;
    const Member* FindMember(std::uint64_t playerID) const;
    bool MayActFor(const Client& sender, std::uint64_t playerID) const;
    void Broadcast(const auto& packet, const Client* except = nullptr) const;
    void Route(const NetDataWriter& frame, bool reliable, const Client& sender, RpcTarget target,
               const std::vector<std::uint64_t>& listed, std::uint64_t owner) const;

    RoomData record;
    std::chrono::steady_clock::time_point created = std::chrono::steady_clock::now();
    /// In the order of arrival.
    std::vector<Member> members;
    const Client* master = nullptr;
    std::uint32_t entrants = 0;
    bool hasHadLevel = false;
    RoomBuffer buffer;
    std::set<std::uint64_t> overflowing;
    /// The root views of objects whose owners have left, to be destroyed.
    std::deque<std::uint32_t> leftBehind;
};

/// Every room of the server.
struct RoomList {
    std::list<Room> Rooms;
    /// Whether the load balancer's clients need a new list.
    bool Changed = false;

    Room* Find(const Guid& guid);
    Room* FindNamed(std::string_view name);
};

} // namespace server
