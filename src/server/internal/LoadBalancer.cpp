#include "server/internal/LoadBalancer.h"

namespace server {
namespace {

constexpr std::size_t MaxRooms = 256;

} // namespace

LoadBalancer::LoadBalancer(const ServerOptions& options, RoomList& rooms, const Role& gameServer,
                           std::uint16_t gamePort)
    : Role(options.GameKey, ClientPacketType::JoinLoadBalancerPacket), rooms(rooms), gameServer(gameServer),
      gamePort(gamePort), roomExpirySeconds(options.RoomExpirySeconds) {}

void LoadBalancer::Update() {
    const auto isAbandoned = [this](const Room& room) {
        return room.IsEmpty() && room.AgeSeconds() > roomExpirySeconds;
    };
    if (rooms.Rooms.remove_if(isAbandoned) == 0 && !rooms.Changed) return;
    rooms.Changed = false;
    const NetDataWriter frame = NetworkUtils::WriteData(Listing());
    for (const auto& [peer, client] : clients)
        if (client.Player.PlayerID != 0) client.SendFrame(frame);
}

void LoadBalancer::OnGreeted(Client& client) {
    client.Send(Listing());
}

void LoadBalancer::Handle(Client& client, ClientPacketType type, NetDataReader& body) {
    switch (type) {
    case ClientPacketType::RequestRoomListPacket: return client.Send(Listing());
    case ClientPacketType::JoinOrCreateRoomPacket: return JoinOrCreate(client, Deserialize<RoomData>(body));
    case ClientPacketType::CreateRoomRequestPacket: {
        const auto request = Deserialize<CreateRoomRequestPacket>(body);
        return JoinOrCreate(client, {"", "", "", 0, request.RoomName, 0, request.MaxPlayers, request.Data, {}});
    }
    case ClientPacketType::JoinRoomPacket: {
        const auto request = Deserialize<RoomData>(body);
        return Join(client, rooms.Find(request.GUID), request);
    }
    case ClientPacketType::FriendListInfoRequestPacket: {
        const auto request = Deserialize<FriendListInfoRequestPacket>(body);
        FriendListInfoResponsePacket answer;
        for (const std::string& friendID : request.Friends) answer.Friends.push_back(Locate(friendID));
        return client.Send(answer);
    }
    default: break;
    }
}

void LoadBalancer::JoinOrCreate(const Client& client, RoomData request) {
    if (const Room* room = rooms.FindNamed(request.Name)) return Join(client, room, request);
    if (rooms.Rooms.size() >= MaxRooms) return client.Send(GameServersNotFoundPacket{"The server is full"});
    request.GUID = Guid::New();
    request.Players = 0;
    client.Send(RoomCreatedPacket{rooms.Rooms.emplace_back(AddressedFor(client, request)).Record()});
    rooms.Changed = true;
}

void LoadBalancer::Join(const Client& client, const Room* room, const RoomData& request) const {
    if (!room)
        client.Send(RoomNotFoundPacket{"No such room"});
    else if (!room->Admits(request))
        client.Send(RoomPaswordIsWrong{"Wrong password"});
    else if (room->IsFull())
        client.Send(RoomIsFullPacket{"The room is full"});
    else
        client.Send(GameServerFoundPacket{AddressedFor(client, room->Record())});
}

RoomData LoadBalancer::AddressedFor(const Client& client, RoomData room) const {
    room.Address = room.IPv4 = client.Peer->LocalAddress();
    room.IPv6.clear();
    room.Port = gamePort;
    return room;
}

UpdateRoomsPacket LoadBalancer::Listing() const {
    UpdateRoomsPacket listing;
    for (const Room& room : rooms.Rooms) listing.Rooms.push_back(room.Record());
    return listing;
}

FriendInfoPacket LoadBalancer::Locate(const std::string& friendID) const {
    const Client* found = gameServer.FindFriend(friendID);
    if (!found) found = FindFriend(friendID);
    if (!found) return {"", friendID};
    if (!found->Room) return {found->Player.PlayerName, friendID, true};
    return {found->Player.PlayerName, friendID, true, true, found->Room->Record()};
}

} // namespace server
