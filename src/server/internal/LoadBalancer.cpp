/*
 * Keeps the room list that it shares with the game server, and answers clients that ask to list,
 * create or join rooms or to find friends. A join here only checks the request and replies with
 * the game server's address; the client enters the room over there. Update, run on each pass of
 * the server's loop, expires rooms and pushes the list when either role has set Changed. New rooms
 * are limited in all, and by maker while they stand empty.
 */
#include "server/internal/LoadBalancer.h"

#include <algorithm>

namespace server {
namespace {

constexpr std::size_t MaxRooms = 256;
/// Rooms that nobody has entered yet, made by one connection and by one address. Honest players enter theirs at once.
constexpr std::size_t EmptyRoomsPerConnection = 3;
constexpr std::size_t EmptyRoomsPerAddress = 8;

} // namespace

LoadBalancer::LoadBalancer(const ServerOptions& options, RoomList& rooms, const Role& gameServer,
                           std::uint16_t gamePort)
    : Role(options.GameKey, ClientPacketType::JoinLoadBalancerPacket), rooms(rooms), gameServer(gameServer),
      gamePort(gamePort), roomExpirySeconds(options.RoomExpirySeconds) {}

void LoadBalancer::Update() {
    const auto isAbandoned = [this](const Room& room) {
        return room.IsEmpty() && room.AgeSeconds() > roomExpirySeconds;
    };
    // The removal stands first so that it runs even when Changed is already set. Only when nothing
    // expired and nothing changed is there no list to send.
    if (rooms.Rooms.remove_if(isAbandoned) == 0 && !rooms.Changed) return;
    rooms.Changed = false;
    // The frame is written once for all; SendFrame encrypts it for each client with that client's
    // key.
    const NetDataWriter frame = NetworkUtils::WriteData(Listing());
    for (const auto& [peer, client] : clients)
        if (client.Player.PlayerID != 0) client.SendFrame(frame);
}

void LoadBalancer::OnGreeted(Client& client) {
    client.Send(Listing());
}

void LoadBalancer::HandleGreeted(Client& client, ClientPacketType type, NetDataReader& body) {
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
        answer.Friends.reserve(request.Friends.size());
        // One answer for each ID, found or not, so the records line up with the request.
        for (const std::string& friendID : request.Friends) answer.Friends.push_back(Locate(friendID));
        return client.Send(answer);
    }
    default: break;
    }
}

void LoadBalancer::JoinOrCreate(const Client& client, RoomData request) {
    // A name already listed turns the request into a join, with the same checks as any other, so
    // creating never makes a second room of that name.
    if (const Room* room = rooms.FindNamed(request.Name)) return Join(client, room, request);
    if (rooms.Rooms.size() >= MaxRooms || !MayMakeRoom(client))
        return client.Send(GameServersNotFoundPacket{"The server is full"});
    // The GUID and the player count are the server's to set, whatever the client sent in them.
    request.GUID = Guid::New();
    request.Players = 0;
    const Room& made = rooms.Rooms.emplace_back(AddressedFor(client, request));
    // The element's address serves as the key. It stays valid while the room is listed, as adding
    // or removing other rooms does not move it.
    makers[&made] = {client.Serial, AddressOf(client.Peer->EndPoint())};
    client.Send(RoomCreatedPacket{made.Record()});
    rooms.Changed = true;
}

// JoinOrCreate calls this just before it adds a room, so entries of removed rooms are gone before
// a new room could take over their address.
bool LoadBalancer::MayMakeRoom(const Client& client) {
    // Forgets the rooms that have gone or been entered; a room's address is never reused while it is listed.
    std::erase_if(makers, [this](const auto& entry) {
        // The keys are only compared, never followed, since the room behind one may have been
        // destroyed.
        const auto listed = std::ranges::find_if(rooms.Rooms, [&](const Room& room) { return &room == entry.first; });
        return listed == rooms.Rooms.end() || !listed->IsEmpty() || listed->AgeSeconds() > roomExpirySeconds;
    });
    const std::string address = AddressOf(client.Peer->EndPoint());
    const auto byClient =
        std::ranges::count_if(makers, [&](const auto& entry) { return entry.second.Serial == client.Serial; });
    const auto byAddress =
        std::ranges::count_if(makers, [&](const auto& entry) { return entry.second.Address == address; });
    // The counts leave out the room being asked for: with two empty rooms a connection may make a
    // third, and with three it is refused until one is entered or expires.
    return static_cast<std::size_t>(byClient) < EmptyRoomsPerConnection &&
           static_cast<std::size_t>(byAddress) < EmptyRoomsPerAddress;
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

// Works on a copy, so the listed record is untouched when a join is answered. The address is the
// local end of this client's own connection, so clients that reach the server by different
// addresses are each sent to the one that works for them.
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
    const auto first = [&](const Role& role) -> const Client* {
        // Clients without a friend ID are not in the index, and an empty ID is not looked up at
        // all.
        const auto found = friendID.empty() ? role.Friends().end() : role.Friends().find(friendID);
        return found == role.Friends().end() ? nullptr : found->second;
    };
    // The game server is asked first, because a player may be connected to both roles and the
    // client there is the one that can have a room to report.
    const Client* found = first(gameServer);
    if (!found) found = first(*this);
    if (!found) return {"", friendID};
    if (!found->Room) return {found->Player.PlayerName, friendID, true};
    return {found->Player.PlayerName, friendID, true, true, found->Room->Record()};
}

} // namespace server
