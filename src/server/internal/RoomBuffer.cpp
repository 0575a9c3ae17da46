#include "server/internal/RoomBuffer.h"

#include "protocol/NetworkUtils.h"

#include <algorithm>

namespace server {
namespace {

bool IsMain(const RoomBuffer::Packet& packet) {
    const auto* message = std::get_if<CustomDataPacket>(&packet);
    return message && message->IsMainInBuffer;
}

/// What belongs to the room must name whoever is its master by now.
void ReOwn(RoomBuffer::Packet& packet, std::uint64_t master) {
    if (IsMain(packet)) std::get<CustomDataPacket>(packet).PlayerID = master;
    if (auto* registration = std::get_if<RegisterSyncViewPacket>(&packet)) registration->PlayerID = master;
    if (auto* object = std::get_if<InstantiatePacket>(&packet))
        for (SyncViewContainer& view : object->Containers)
            if (view.isScene) object->PlayerID = view.PlayerID = master;
}

/// A call's data begins with the numbers of its method and its class.
constexpr std::size_t CallHeadBytes = 8;

/// Whether two calls are of one method on one view.
bool SameMethodOnSameView(const RPCPacket& a, const RPCPacket& b) {
    return a.ViewID == b.ViewID && a.IsScene == b.IsScene && a.Data.size() >= CallHeadBytes &&
           b.Data.size() >= CallHeadBytes && std::equal(a.Data.begin(), a.Data.begin() + CallHeadBytes, b.Data.begin());
}

/// What it takes unpacked, which is near enough what it takes here.
std::size_t SizeOf(const RoomBuffer::Packet& packet) {
    return std::visit(
        [](const auto& body) {
            NetDataWriter writer;
            Serialize(writer, body);
            return writer.Data().size();
        },
        packet);
}

} // namespace

template <class Kind, class Test>
void RoomBuffer::Erase(Test matches) {
    EraseIf([&](const Entry& entry) {
        const Kind* packet = std::get_if<Kind>(&entry.Body);
        return packet && matches(*packet, entry.Sender);
    });
}

void RoomBuffer::EraseIf(const std::function<bool(const Entry&)>& matches) {
    std::erase_if(entries, [&](const Entry& entry) {
        if (!matches(entry)) return false;
        Uncount(entry);
        return true;
    });
}

void RoomBuffer::Forget(std::vector<Entry>::iterator entry) {
    Uncount(*entry);
    entries.erase(entry);
}

void RoomBuffer::Uncount(const Entry& entry) {
    Usage& usage = senders[entry.Sender];
    --usage.Entries;
    usage.Bytes -= entry.Bytes;
    bytes -= entry.Bytes;
    if (usage.Entries == 0) senders.erase(entry.Sender);
}

bool RoomBuffer::Keep(std::uint64_t sender, Packet packet, Bounds bounds) {
    const std::size_t size = SizeOf(packet);
    Usage& usage = senders[sender];
    const bool pastEntries = entries.size() >= limits.RoomEntries || usage.Entries >= limits.SenderEntries;
    const bool pastBytes = bytes + size > limits.RoomBytes || usage.Bytes + size > limits.SenderBytes;
    if ((bounds == Bounds::All && (pastEntries || pastBytes)) || (bounds == Bounds::Bytes && pastBytes)) {
        if (usage.Entries == 0) senders.erase(sender);
        return false;
    }
    ++usage.Entries;
    usage.Bytes += size;
    bytes += size;
    entries.push_back({sceneID, sender, std::move(packet), size});
    return true;
}

void RoomBuffer::SetSceneID(std::uint32_t id) {
    if (id != sceneID) {
        views.clear();
        madeWay.clear();
    }
    sceneID = id;
}

void RoomBuffer::ClearScene(std::uint32_t id) {
    EraseIf([id](const Entry& entry) { return entry.SceneID == id; });
}

const RoomBuffer::View* RoomBuffer::FindView(std::uint32_t viewID) const {
    const auto found = views.find(viewID);
    return found == views.end() ? nullptr : &found->second;
}

void RoomBuffer::GiveSceneViewsTo(std::uint64_t master, std::uint64_t before) {
    for (auto& [id, view] : views)
        if (view.IsScene) view.Owner = master;
    // What he did on his own objects stays his; the rest he did as the master, or could have.
    for (Entry& entry : entries) {
        auto* call = std::get_if<RPCPacket>(&entry.Body);
        const View* view = call ? FindView(call->ViewID) : nullptr;
        if (view && view->Owner != before && call->PlayerID == before) call->PlayerID = master;
    }
}

void RoomBuffer::MakeWayFor(std::uint64_t sender, std::size_t size) {
    const auto found = senders.find(sender);
    const std::size_t senderBytes = found == senders.end() ? 0 : found->second.Bytes;
    const std::size_t senderNeeds =
        senderBytes + size > limits.SenderBytes ? senderBytes + size - limits.SenderBytes : 0;
    const std::size_t roomNeeds = bytes + size > limits.RoomBytes ? bytes + size - limits.RoomBytes : 0;
    if (senderNeeds == 0 && roomNeeds == 0) return;

    // The sender's own oldest calls go first, then the others' oldest within his allowance. What would not fit even so
    // is refused, and costs nobody a call.
    std::vector<bool> goes(entries.size());
    std::size_t ownFreed = 0, othersFreed = 0;
    const auto spent = madeWay.find(sender);
    const std::size_t allowance =
        limits.RoomWayBytes - std::min(limits.RoomWayBytes, spent == madeWay.end() ? 0 : spent->second);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        if (entry.Sender != sender || !std::holds_alternative<RPCPacket>(entry.Body)) continue;
        if (ownFreed >= senderNeeds && ownFreed >= roomNeeds) break;
        goes[i] = true;
        ownFreed += entry.Bytes;
    }
    for (std::size_t i = 0; i < entries.size() && ownFreed + othersFreed < roomNeeds; ++i) {
        const Entry& entry = entries[i];
        if (entry.Sender == sender || !std::holds_alternative<RPCPacket>(entry.Body) ||
            othersFreed + entry.Bytes > allowance)
            continue;
        goes[i] = true;
        othersFreed += entry.Bytes;
    }
    if (ownFreed < senderNeeds || ownFreed + othersFreed < roomNeeds) return;

    if (othersFreed > 0) madeWay[sender] += othersFreed;
    std::vector<Entry> kept;
    kept.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (goes[i])
            Uncount(entries[i]);
        else
            kept.push_back(std::move(entries[i]));
    }
    entries = std::move(kept);
}

bool RoomBuffer::Add(const InstantiatePacket& packet) {
    // Their number is bounded by the view ranges, but not their size. A joiner needs every object, and calls are kept
    // only while there is room: the sender's oldest calls make way for an object, and a little of the others'.
    MakeWayFor(packet.PlayerID, SizeOf(packet));
    if (!Keep(packet.PlayerID, packet, Bounds::Bytes)) return false;
    for (const SyncViewContainer& view : packet.Containers)
        views[view.ViewID] = {view.PlayerID, view.isScene, packet.Containers.front().ViewID, false};
    return true;
}

bool RoomBuffer::Add(const RegisterSyncViewPacket& packet) {
    views[packet.ViewID] = {packet.PlayerID, true, packet.ViewID, true};
    // A view registered again in this scene needs only its latest registration.
    EraseIf([&](const Entry& entry) {
        const auto* kept = std::get_if<RegisterSyncViewPacket>(&entry.Body);
        return kept && entry.SceneID == sceneID && kept->ViewID == packet.ViewID;
    });
    return Keep(packet.PlayerID, packet, Bounds::None);
}

bool RoomBuffer::Add(const RPCPacket& packet, std::uint64_t sender) {
    if (Keep(sender, packet)) return true;
    // Past a bound, a call takes the place of the sender's oldest kept call of the same method on the same view. Most
    // buffered calls set some state, and a later player needs the latest of it: a long map of honest play reaches the
    // bounds too.
    const auto older = std::find_if(entries.begin(), entries.end(), [&](const Entry& entry) {
        const auto* call = std::get_if<RPCPacket>(&entry.Body);
        return call && entry.Sender == sender && SameMethodOnSameView(*call, packet);
    });
    if (older == entries.end()) return false;
    Forget(older);
    return Keep(sender, packet);
}

bool RoomBuffer::Add(const CustomDataPacket& packet) {
    if (packet.IsMainInBuffer) EraseIf([](const Entry& entry) { return IsMain(entry.Body); });
    return Keep(packet.PlayerID, packet, packet.IsMainInBuffer ? Bounds::None : Bounds::All);
}

std::vector<DestroyPacket> RoomBuffer::DestroyObjects(const std::function<bool(const View&)>& matches) {
    std::vector<DestroyPacket> destroyed;
    for (const auto& [id, view] : std::map(views)) {
        if (id != view.Root || !matches(view)) continue;
        destroyed.push_back({id, view.IsScene});
        DestroyObject(view);
    }
    return destroyed;
}

void RoomBuffer::DestroyObject(const View& root) {
    // The IDs are handed out again at once, so nothing of this object may stay behind under them.
    for (const auto& [id, view] : views)
        if (view.Root == root.Root) RemoveCallsOn(id);
    std::erase_if(views, [&](const auto& entry) { return entry.second.Root == root.Root; });

    // A placed object comes with the map, so a joiner must be told to destroy it.
    if (root.IsPlaced)
        Keep(root.Owner, DestroyPacket{root.Root, true}, Bounds::None);
    else
        Erase<InstantiatePacket>(
            [&](const auto& packet, auto) { return packet.Containers.front().ViewID == root.Root; });
}

void RoomBuffer::RemoveCallsOn(std::uint32_t viewID) {
    Erase<RPCPacket>([&](const RPCPacket& call, auto) { return call.ViewID == viewID; });
}

void RoomBuffer::RemoveCallsBy(std::uint64_t sender) {
    Erase<RPCPacket>([&](const RPCPacket&, std::uint64_t caller) { return caller == sender; });
}

void RoomBuffer::RemoveCustomData(std::string_view key, bool includeMain) {
    Erase<CustomDataPacket>([&](const CustomDataPacket& message, auto) {
        return message.Key == key && (includeMain || !message.IsMainInBuffer);
    });
}

void RoomBuffer::RemoveCustomDataBy(std::uint64_t sender) {
    Erase<CustomDataPacket>(
        [&](const CustomDataPacket& message, std::uint64_t from) { return from == sender && !message.IsMainInBuffer; });
}

std::vector<RoomBuffer::Packet> RoomBuffer::Replay(std::uint64_t master) const {
    std::vector<Packet> packets;
    for (const Entry& entry : entries)
        if (entry.SceneID == sceneID) ReOwn(packets.emplace_back(entry.Body), master);
    const auto main = std::ranges::find_if(packets, IsMain);
    if (main == packets.end()) return {};
    std::rotate(packets.begin(), main, main + 1);
    return packets;
}

} // namespace server
