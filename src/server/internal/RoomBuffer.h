#pragma once

#include "protocol/packets/GamePackets.h"

#include <map>
#include <optional>
#include <set>
#include <tuple>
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
    /// A repeat of moot calls longer than this is taken for a stream of states, whose oldest make way at the room's
    /// bounds whoever needs it. Only the sender's own bounds take a shorter one.
    std::size_t LongRun = 32;
};

/// What a room remembers for players who join later: its views, and one ordered list of packets.
///
/// Calls and custom data are bounded for the room and for each sender, in entries and in bytes, so that no peer can
/// make the room cost without bound; what comes past a bound is still delivered, but not kept, unless room can be made
/// without taking what a joiner needs. Most buffered calls set some state, and a later player needs the latest of it:
/// a call of one sender, of one method on one view, is moot once he has made the very same call again, where he has
/// made that call with other values too. Past a bound the oldest of the longest repeat of such calls makes way: the
/// sender's own for his bounds, and for the room's, first the calls of players who have left, then a stream of states
/// of anyone's. So a setter keeps its latest state for each slot, tile or field that its values name, and a count that
/// each call adds to, by the same amount, loses nothing. A long map of honest play reaches the bounds that way, and
/// goes on.
///
/// Objects are bounded in number by the view ranges, and count toward the same bounds in bytes: moot calls make way for
/// them, then the sender's own oldest, and the others' oldest only up to a small allowance for each sender and scene,
/// so that nobody can push out what the others have set by making and destroying objects. One that does not fit even
/// so is refused, for a joiner must see every object that the others have.
///
/// A player's calls on views that outlive him stay when he leaves, but no longer count as anyone's: they make way first
/// whenever the living need room, and together keep no more than one sender may. A master's calls on the room's own
/// views are the room's state, and stay his.
///
/// Every entry is indexed by what removes it, so that an object, a leaver, a key or a scene costs time that grows with
/// what goes, not with all that the room keeps.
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

    /// Each is false when the packet was not kept, being past a bound. A view is known all the same, but for those of
    /// a refused object, or of one whose views are known already.
    bool Add(const InstantiatePacket& packet);
    bool Add(const RegisterSyncViewPacket& packet);
    bool Add(const RPCPacket& packet, std::uint64_t sender);
    /// A main entry replaces the previous one, and is never refused: without it nobody could join.
    bool Add(const CustomDataPacket& packet);

    /// Forgets the object of that root view with its views and calls, and returns its destroy packet; nothing when no
    /// object has that root.
    std::optional<DestroyPacket> DestroyObject(std::uint32_t root);
    /// The objects whose root view that player owns.
    std::vector<DestroyPacket> DestroyObjectsOf(std::uint64_t owner);
    std::vector<DestroyPacket> DestroyAll(bool includeScene);
    /// A player who leaves takes his custom data but the main entry; his calls on others' views stay, counted as his no
    /// longer. Returns the roots of his objects, which the caller destroys, as many at a time as it likes.
    std::vector<std::uint32_t> Leave(std::uint64_t player);

    void RemoveCallsOn(std::uint32_t viewID);
    void RemoveCallsBy(std::uint64_t sender);
    void RemoveCustomData(std::string_view key, bool includeMain);

    std::size_t Entries() const { return entries.size(); }
    std::size_t Bytes() const { return bytes; }

    /// What a joiner needs of the current scene: the main entry, which has it load the map, then the rest in order.
    /// Nothing while there is no main entry.
    std::vector<Packet> Replay(std::uint64_t master) const;

private:
    /// The order of arrival.
    using Place = std::uint64_t;
    using Places = std::set<Place>;

    struct Entry {
        std::uint32_t SceneID;
        std::uint64_t Sender;
        Packet Body;
        std::size_t Bytes;
        /// A master's call on one of the room's views: the room's state, which stays his when he leaves.
        bool OfTheRoom = false;
        /// Its sender has left: it is kept while the living do not need the room.
        bool Departed = false;
    };
    struct Usage {
        std::size_t Entries = 0;
        std::size_t Bytes = 0;
    };
    struct Object {
        std::vector<std::uint32_t> Views;
        /// Its instantiation, while kept; none for a placed view.
        std::optional<Place> Creation;
    };
    /// Calls of one sender, of one method on one view.
    using Run = std::tuple<std::uint64_t, std::uint32_t, bool, std::uint64_t>;
    /// Calls of a run with the very same values. In a run of more than one value, each but the last of a repeat is
    /// moot: whatever part of the values a setter keys its state on, the later one sets it again. A run of one value
    /// may be a count that each call adds to, and keeps all. The values are known by a digest: two calls that differ
    /// but share one could only be a sender's own, and only his own would make way.
    using Values = std::uint64_t;
    using Repeat = std::pair<Run, Values>;

    static std::optional<Run> RunOf(const Entry& entry);
    static Values ValuesOf(const RPCPacket& call);
    Place Keep(std::uint64_t sender, Packet packet, bool ofTheRoom = false);
    void Forget(Place place);
    void Index(Place place, const Entry& entry);
    void Unindex(Place place, const Entry& entry);
    Usage& UsageOf(const Entry& entry);
    /// Whether the sender and the room are within their bounds; with `bytesOnly`, counts of entries do not bind.
    bool Within(std::uint64_t sender, bool bytesOnly) const;
    /// Lets the departed and then moot calls go until the sender and the room are within their bounds, or none is
    /// left.
    void Trim(std::uint64_t sender, bool bytesOnly);
    /// The oldest call of the longest repeat that a later call has made moot, of that sender or of anyone's.
    std::optional<Place> MootCall(std::optional<std::uint64_t> sender) const;
    void IndexRepeat(Place place, const Run& run, Values values, bool adds);
    /// Takes out or puts back the ranks of the repeats in that run that hold moot calls: all of them, or only that of
    /// those values.
    void Rank(const Run& run, Values values, bool ranked, bool wholeRun);
    /// Past a byte bound, forgets the oldest calls until the sender's newest object fits, unless it would not even so.
    void MakeWayFor(std::uint64_t sender);
    void AddView(std::uint32_t id, const View& view);
    void DropView(std::uint32_t id);

    BufferLimits limits;
    std::size_t bytes = 0;
    std::map<std::uint64_t, Usage> senders;
    Usage departedUsage;
    /// The bytes of others' calls that have made way for each sender's objects in this scene.
    std::map<std::uint64_t, std::size_t> madeWay;
    std::uint32_t sceneID = 0;

    std::map<std::uint32_t, View> views;
    std::map<std::uint32_t, Object> objects;
    std::map<std::uint64_t, std::set<std::uint32_t>> objectsOf;
    std::set<std::uint32_t> sceneViews;

    Place next = 0;
    std::map<Place, Entry> entries;
    std::map<std::uint32_t, Places> inScene;
    Places calls;
    std::map<std::uint32_t, Places> callsOn;
    std::map<std::uint64_t, Places> callsBy;
    Places departed;
    std::map<Run, std::map<Values, Places>> runs;
    /// The repeats that hold moot calls, by length, and by sender and length.
    std::set<std::pair<std::size_t, Repeat>> longRepeats;
    std::map<std::uint64_t, std::set<std::pair<std::size_t, Repeat>>> longRepeatsBy;
    std::map<std::string, Places, std::less<>> messagesOn;
    std::map<std::uint64_t, Places> messagesBy;
    std::optional<Place> main;
    std::map<std::pair<std::uint32_t, std::uint32_t>, Place> registrations;
};

} // namespace server
