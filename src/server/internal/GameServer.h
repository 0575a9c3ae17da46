#pragma once

#include "server/internal/Room.h"

namespace server {

/// Lets clients into their rooms, and hands each room its members' packets.
class GameServer final : public Role {
public:
    /// A greeted client asks for its room at once; one that has not after so long holds a seat for nothing.
    static constexpr std::chrono::seconds RoomlessDeadline{10};

    GameServer(std::string gameKey, RoomList& rooms)
        : Role(std::move(gameKey), ClientPacketType::JoinGameServerPacket, RoomlessDeadline), rooms(rooms) {}

    /// Does a slice of the work that departures leave in each room; true while some is left.
    bool TakeAwayLeftBehind();

private:
    void HandleGreeted(Client& client, ClientPacketType type, NetDataReader& body) override;
    void OnLeft(Client& client) override;
    void Join(Client& client, const RoomData& request);

    RoomList& rooms;
};

} // namespace server
