/*
 * Passes greeted clients' packets to their rooms, admits clients to rooms already listed, and
 * removes a room once its last player leaves.
 */
#include "server/internal/GameServer.h"

namespace server {

void GameServer::HandleGreeted(Client& client, ClientPacketType type, NetDataReader& body) {
    if (!client.Room) {
        if (type == ClientPacketType::JoinOrCreateRoomPacket) Join(client, Deserialize<RoomData>(body));
    } else if (type == ClientPacketType::GameDataPacket) {
        client.Room->ReceiveGamePacket(client, body);
    } else if (type == ClientPacketType::MasterClientSwitchRequestPacket) {
        client.Room->SwitchMaster(client, Deserialize<MasterClientSwitchRequestPacket>(body).NewMasterClientPlayerID);
    } else if (type == ClientPacketType::RoomDataUpdatedPacket) {
        client.Room->Update(client, Deserialize<RoomData>(body));
        // Makes the load balancer's next Update push the list to its clients.
        rooms.Changed = true;
    }
}

bool GameServer::TakeAwayLeftBehind() {
    bool more = false;
    for (Room& room : rooms.Rooms) more |= room.TakeAwayLeftBehind();
    return more;
}

void GameServer::Join(Client& client, const RoomData& request) {
    Room* room = rooms.Find(request.GUID);
    // A missing room and a request that is not admitted get the same answer here, while the load
    // balancer tells them apart.
    if (!room || !room->Admits(request)) return client.Send(RoomNotFoundPacket{"No such room"});
    if (room->IsFull()) return client.Send(RoomIsFullPacket{"The room is full"});
    room->Enter(client);
    rooms.Changed = true;
}

void GameServer::OnLeft(Client& client) {
    Room* room = client.Room;
    if (!room) return;
    room->Leave(client);
    // Tested after Leave, so the last departure counts. Rooms are compared by address, which
    // removes just this one.
    if (room->IsEmpty()) rooms.Rooms.remove_if([room](const Room& listed) { return &listed == room; });
    rooms.Changed = true;
}

} // namespace server
