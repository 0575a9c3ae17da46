#include "server/internal/Room.h"

#include <algorithm>

namespace server {
namespace {

constexpr std::uint32_t RangeSize = 10'000;
constexpr ViewIDPoolHandler SceneRange{true, true, 0, 1, RangeSize};

bool Holds(const ViewIDPoolHandler& range, std::uint32_t viewID) {
    return viewID >= range.MinViewID && viewID < range.MaxViewID;
}

} // namespace

Room* RoomList::Find(const Guid& guid) {
    const auto found = std::ranges::find_if(Rooms, [&](const Room& room) { return room.Record().GUID == guid; });
    return found == Rooms.end() ? nullptr : &*found;
}

Room* RoomList::FindNamed(std::string_view name) {
    const auto found = std::ranges::find_if(Rooms, [&](const Room& room) { return room.Record().Name == name; });
    return found == Rooms.end() ? nullptr : &*found;
}

double Room::AgeSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - created).count();
}

RoomReport Room::Report() const {
    RoomReport report{record, true, master->Player};
    for (const Member& member : members) report.PlayersInRoom.push_back(member.Client->Player);
    return report;
}

const Room::Member* Room::FindMember(std::uint64_t playerID) const {
    const auto found =
        std::ranges::find_if(members, [&](const Member& member) { return member.Client->Player.PlayerID == playerID; });
    return found == members.end() ? nullptr : &*found;
}

bool Room::MayActFor(const Client& sender, std::uint64_t playerID) const {
    return &sender == master || sender.Player.PlayerID == playerID;
}

void Room::Broadcast(const auto& packet, const Client* except) const {
    const NetDataWriter frame = NetworkUtils::WriteData(packet);
    for (const Member& member : members)
        if (member.Client != except) member.Client->SendFrame(frame);
}

void Room::Route(const NetDataWriter& frame, bool reliable, const Client& sender, RpcTarget target,
                 const std::vector<std::uint64_t>& listed, std::uint64_t owner) const {
    const auto receives = [&](const Client& client) {
        switch (target) {
        case RpcTarget::AllViaServer: return true;
        // A sender who knew himself to be the one meant would not have sent the call.
        case RpcTarget::MasterClient: return &client == master;
        case RpcTarget::Owner:
        case RpcTarget::OwnerUnreliable: return client.Player.PlayerID == owner;
        case RpcTarget::PlayerIDs: return &client != &sender && std::ranges::count(listed, client.Player.PlayerID) > 0;
        default: return &client != &sender && target < RpcTarget::PlayerIDs;
        }
    };
    for (const Member& member : members)
        if (receives(*member.Client))
            member.Client->SendFrame(frame, reliable ? DeliveryMethod::ReliableOrdered : DeliveryMethod::Sequenced);
}

// Members.

void Room::Enter(Client& client) {
    const std::uint32_t firstID = ++entrants * RangeSize;
    const ViewIDPoolHandler range{true, false, client.Player.PlayerID, firstID, firstID + RangeSize};
    members.push_back({&client, range});
    record.Players = static_cast<std::uint8_t>(members.size());
    client.Room = this;
    core::Log::Info("[Server] {} enters {}", client.Player.PlayerName, record.Name);

    if (!master) {
        master = &client;
        return client.Send(RoomCreatedPacket{record, true, client.Player, true, SceneRange, range});
    }
    client.Send(RoomFoundPacket{Report(), true, SceneRange, range, true, {buffer.SceneID()}});
    for (const RoomBuffer::Packet& kept : buffer.Replay(master->Player.PlayerID))
        std::visit([&](const auto& packet) { client.Send(packet); }, kept);
    Broadcast(OnPlayerConnectedPacket{Report(), client.Player}, &client);
}

void Room::Leave(Client& client) {
    std::erase_if(members, [&](const Member& member) { return member.Client == &client; });
    record.Players = static_cast<std::uint8_t>(members.size());
    client.Room = nullptr;
    core::Log::Info("[Server] {} leaves {}", client.Player.PlayerName, record.Name);

    // Only its first master would have chosen a map.
    if (IsEmpty() || (&client == master && !hasHadLevel)) return Close();
    // The switch goes first: clients destroy whatever the leaver still owns when they hear that he has left.
    if (&client == master) MakeMaster(*members.front().Client);
    Broadcast(OnPlayerDisconnectedPacket{Report(), client.Player});
    overflowing.erase(client.Player.PlayerID);
    const std::vector<std::uint32_t> objects = buffer.Leave(client.Player.PlayerID);
    leftBehind.insert(leftBehind.end(), objects.begin(), objects.end());
}

bool Room::TakeAwayLeftBehind() {
    // Enough for any honest player's at once; thousands go over a few passes of the server's loop, between which it
    // relays what the others send.
    constexpr int Slice = 256;
    for (int taken = 0; taken < Slice && !leftBehind.empty(); ++taken) {
        // A client that is loading heard of the departure before it created these objects. One that joined since has
        // them from the replay.
        if (const std::optional<DestroyPacket> packet = buffer.DestroyObject(leftBehind.front())) Broadcast(*packet);
        leftBehind.pop_front();
    }
    return !leftBehind.empty();
}

void Room::Close() {
    for (const Member& member : members) {
        member.Client->Room = nullptr;
        member.Client->Peer->Disconnect();
    }
    members.clear();
    master = nullptr;
}

void Room::Buffer(const Client& sender, bool kept) {
    if (!kept && overflowing.insert(sender.Player.PlayerID).second)
        core::Log::Warning(
            "[Server] {} sends more than {} keeps; what he sends for later players is dropped, and his objects refused",
            sender.Player.PlayerName, record.Name);
}

void Room::MakeMaster(const Client& client) {
    const std::uint64_t before = master ? master->Player.PlayerID : 0;
    master = &client;
    // A joiner takes the calls that the old master made as such only from the master that he finds.
    buffer.GiveSceneViewsTo(client.Player.PlayerID, before);
    Broadcast(OnMasterClientSwitchedPacket{Report()});
}

void Room::SwitchMaster(const Client& sender, std::uint64_t playerID) {
    const Member* next = FindMember(playerID);
    if (&sender == master && next && next->Client != master) MakeMaster(*next->Client);
}

void Room::Update(const Client& sender, const RoomData& changed) {
    if (&sender != master) return;
    record.ChangeName(changed.Name);
    record.ChangeMaxPlayers(changed.MaxPlayers);
    record.ChangeData(changed.Data);
    Broadcast(UpdateRoomInfoPacket{Report()});
}

// Game packets.

template <class... Packets>
void Room::HandleOneOf(const Client& sender, NetDataReader& body) {
    const auto type = Deserialize<GamePacketType>(body);
    ((type == Packets::PacketType ? Handle(sender, Deserialize<Packets>(body)) : void()), ...);
}

void Room::ReceiveGamePacket(const Client& sender, NetDataReader& body) {
    HandleOneOf<RPCPacket, InstantiatePacket, RegisterSyncViewPacket, DestroyPacket, DestroyAllPacket, RemoveRPCsPacket,
                ClearPlayerPacket, CustomDataPacket, ClearCustomDataPacket, SceneIDPacket, RequestSceneIDPacket,
                ClearOldSceneBufferPacket, CloseConnectionPacket>(sender, body);
}

void Room::Handle(const Client& sender, RPCPacket packet) {
    const RoomBuffer::View* view = buffer.FindView(packet.ViewID);
    if (!view) return;
    // The caller wrote his view's owner; receivers learn who called, which only the server knows.
    packet.PlayerID = sender.Player.PlayerID;
    Route(NetworkUtils::WriteData(packet), !IsUnreliable(packet.RpcTarget), sender, packet.RpcTarget,
          packet.TargetPlayerIDs, view->IsScene ? master->Player.PlayerID : view->Owner);
    if (IsBuffered(packet.RpcTarget)) Buffer(sender, buffer.Add(packet, sender.Player.PlayerID));
}

void Room::Handle(const Client& sender, const InstantiatePacket& packet) {
    const ViewIDPoolHandler& range = FindMember(sender.Player.PlayerID)->Range;
    // An object of the room's own is the master's to make. An ID in use is not made again: it would be kept twice.
    const auto isSenders = [&](const SyncViewContainer& view) {
        return view.PlayerID == range.PlayerID && Holds(range, view.ViewID) && (!view.isScene || &sender == master) &&
               !buffer.FindView(view.ViewID);
    };
    // The room keeps its bounds by the creator's ID, so an object charged to another would push out his kept calls.
    if (packet.PlayerID != sender.Player.PlayerID || packet.SceneID != buffer.SceneID() || packet.Containers.empty() ||
        !std::ranges::all_of(packet.Containers, isSenders))
        return;
    // A joiner must see every object that the others see, so one that the room cannot keep is made for nobody.
    const bool kept = buffer.Add(packet);
    Buffer(sender, kept);
    if (kept) Broadcast(packet, &sender);
}

void Room::Handle(const Client& sender, RegisterSyncViewPacket packet) {
    if (&sender != master || !Holds(SceneRange, packet.ViewID)) return;
    packet.PlayerID = sender.Player.PlayerID;
    Broadcast(packet, &sender);
    Buffer(sender, buffer.Add(packet));
}

void Room::Handle(const Client& sender, const DestroyPacket& packet) {
    const RoomBuffer::View* view = buffer.FindView(packet.ViewID);
    if (!view || view->Root != packet.ViewID ||
        (view->Owner != sender.Player.PlayerID && !(view->IsScene && &sender == master)))
        return;
    buffer.DestroyObject(packet.ViewID);
    Broadcast(packet, &sender);
}

void Room::Handle(const Client& sender, const DestroyAllPacket& packet) {
    if (&sender != master) return;
    buffer.DestroyAll(packet.IncludeScene);
    Broadcast(packet);
}

void Room::Handle(const Client& sender, const ClearPlayerPacket& packet) {
    if (!MayActFor(sender, packet.PlayerID)) return;
    buffer.DestroyObjectsOf(packet.PlayerID);
    Broadcast(packet);
}

void Room::Handle(const Client& sender, const RemoveRPCsPacket& packet) {
    if (packet.Type == RemoveRPCsType::AllPlayerRPCs) {
        if (MayActFor(sender, packet.PlayerData.PlayerID)) buffer.RemoveCallsBy(packet.PlayerData.PlayerID);
    } else if (const RoomBuffer::View* view = buffer.FindView(packet.ViewID); view && MayActFor(sender, view->Owner)) {
        buffer.RemoveCallsOn(packet.ViewID);
    }
}

void Room::Handle(const Client& sender, CustomDataPacket packet) {
    const bool isMain = packet.AddToBuffer && packet.IsMainInBuffer;
    if (isMain && &sender != master) return;
    hasHadLevel |= isMain;
    packet.PlayerID = sender.Player.PlayerID; // Clients trust it.
    Route(NetworkUtils::WriteData(packet), packet.IsReliable, sender, packet.Target, packet.TargetPlayerIDs,
          master->Player.PlayerID);
    // Whoever joins later is on no list of today's.
    if (packet.AddToBuffer && packet.Target != RpcTarget::PlayerIDs) Buffer(sender, buffer.Add(packet));
}

void Room::Handle(const Client& sender, const ClearCustomDataPacket& packet) {
    // Without the main entry nobody could join, and only the master may send another.
    buffer.RemoveCustomData(packet.Key, &sender == master);
}

void Room::Handle(const Client& sender, const SceneIDPacket& packet) {
    if (&sender != master) return;
    buffer.SetSceneID(packet.SceneID);
    Broadcast(packet, &sender);
}

void Room::Handle(const Client& sender, const RequestSceneIDPacket&) {
    sender.Send(SceneIDPacket{buffer.SceneID()});
}

void Room::Handle(const Client& sender, const ClearOldSceneBufferPacket& packet) {
    if (&sender == master) buffer.ClearScene(packet.SceneID);
}

void Room::Handle(const Client& sender, const CloseConnectionPacket& packet) {
    const Member* member = FindMember(packet.PlayerData.PlayerID);
    if (&sender == master && member) member->Client->Peer->Disconnect();
}

} // namespace server
