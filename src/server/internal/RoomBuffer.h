#pragma once

#include "protocol/packets/GamePackets.h"

#include <functional>
#include <map>
#include <variant>

namespace server {

using namespace protocol;

/// How much a room keeps for later players, in all and of each sender.
struct BufferLimits {
    std::size_t RoomEntries = 20'000;
    std::size_t RoomBytes = 4 << 20;
    std::size_t SenderEntries = 5'000;
    std::size_t SenderBytes = 1 << 20;
    /// How much of the others' calls may make way for one sender's objects in a scene: enough for his character and
    /// its respawns, too little for anyone to wipe out what the others have set.
    std::size_t RoomWayBytes = 64 << 10;
};

/// What a room remembers for players who join later: its views, and one ordered list of packets.
///
/// Calls and custom data are bounded for the room and for each sender, in entries and in bytes, so that no peer can
/// make the room cost without bound; what comes past a bound is still delivered, but not kept, unless it is a call
/// that can take the place of its sender's oldest call of the same method on the same view. Objects are bounded in
/// number by the view ranges, and count toward the same bounds in bytes: the sender's own oldest calls make way for
/// them, and the others' oldest only up to a small allowance for each sender and scene, so that nobody can push out
/// what the others have set by making and destroying objects. One that does not fit even so is refused, for a joiner
/// must see every object that the others have.
class RoomBuffer {
public:
    using Packet = std::variant<RPCPacket, InstantiatePacket, RegisterSyncViewPacket, DestroyPacket, CustomDataPacket>;

    struct View {
        std::uint64_t Owner;
        bool IsScene;
        /// The root view of its object; its own ID for a placed view.
        std::uint32_t Root;
        bool IsPlaced;
    };

    explicit RoomBuffer(BufferLimits limits = {}) : limits(limits) {}

    std::uint32_t SceneID() const { return sceneID; }
    /// A change forgets every view.
    void SetSceneID(std::uint32_t id);
    void ClearScene(std::uint32_t id);

    /// Null when the view is unknown.
    const View* FindView(std::uint32_t viewID) const;
    /// The room's views, and the kept calls that the master before made on views not his own, which name their caller.
    void GiveSceneViewsTo(std::uint64_t master, std::uint64_t before);

    /// Each is false when the packet was not kept, being past a bound. A view is known all the same, but for that of
    /// a refused object.
    bool Add(const InstantiatePacket& packet);
    bool Add(const RegisterSyncViewPacket& packet);
    bool Add(const RPCPacket& packet, std::uint64_t sender);
    /// A main entry replaces the previous one, and is never refused: without it nobody could join.
    bool Add(const CustomDataPacket& packet);

    /// Forgets the matching objects with their views and calls, and returns a destroy packet for each.
    std::vector<DestroyPacket> DestroyObjects(const std::function<bool(const View&)>& matches);
    void RemoveCallsOn(std::uint32_t viewID);
    void RemoveCallsBy(std::uint64_t sender);
    void RemoveCustomData(std::string_view key, bool includeMain);
    /// All but the main entry.
    void RemoveCustomDataBy(std::uint64_t sender);

    std::size_t Entries() const { return entries.size(); }
    std::size_t Bytes() const { return bytes; }

    /// What a joiner needs of the current scene: the main entry, which has it load the map, then the rest in order.
    /// Nothing while there is no main entry.
    std::vector<Packet> Replay(std::uint64_t master) const;

private:
    struct Entry {
        std::uint32_t SceneID;
        std::uint64_t Sender;
        Packet Body;
        std::size_t Bytes;
    };
    struct Usage {
        std::size_t Entries = 0;
        std::size_t Bytes = 0;
    };

    template <class Kind, class Test>
    void Erase(Test matches);
    /// Every removal goes through these, so that the usage stays true.
    void EraseIf(const std::function<bool(const Entry&)>& matches);
    void Forget(std::vector<Entry>::iterator entry);
    void Uncount(const Entry& entry);
    enum class Bounds { None, Bytes, All };
    bool Keep(std::uint64_t sender, Packet packet, Bounds bounds = Bounds::All);
    void DestroyObject(const View& root);
    /// Past a byte bound, forgets the oldest calls until an object of that size fits, unless it would not even so.
    void MakeWayFor(std::uint64_t sender, std::size_t size);

    BufferLimits limits;
    std::size_t bytes = 0;
    std::map<std::uint64_t, Usage> senders;
    /// The bytes of others' calls that have made way for each sender's objects in this scene.
    std::map<std::uint64_t, std::size_t> madeWay;
    std::uint32_t sceneID = 0;
    std::map<std::uint32_t, View> views;
    std::vector<Entry> entries;
};

} // namespace server
