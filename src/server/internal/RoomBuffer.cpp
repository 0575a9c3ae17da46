/*
 * Keeps the packets that a later joiner must be sent, and bounds their number and bytes for one
 * sender and for the whole room. Packets get ascending places, by which the indexes find them, so
 * the smallest place in an index is its oldest packet. An object, a call or an ordinary message is
 * stored first and measured afterwards: expendable calls go to make room, and if the bounds still
 * do not hold, the newcomer is taken out again. Views and objects describe the current scene
 * alone, while kept packets carry the scene they came in and outlast a change of scene. A replay
 * copies out the current scene's packets with the main message in front.
 */
#include "server/internal/RoomBuffer.h"

#include "protocol/NetworkUtils.h"

#include <algorithm>
#include <cstring>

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
    // The object as a whole changes hands only if one of its views is a scene view; a player's own
    // object keeps its creator. Calls are not touched here, because `GiveSceneViewsTo` rewrites
    // them where they are stored.
    if (auto* object = std::get_if<InstantiatePacket>(&packet))
        for (SyncViewContainer& view : object->Containers)
            if (view.isScene) object->PlayerID = view.PlayerID = master;
}

/// A call's data begins with the numbers of its method and its class.
constexpr std::size_t CallHeadBytes = 8;

/// What it takes unpacked, which is near enough what it takes here.
std::size_t SizeOf(const RoomBuffer::Packet& packet) {
    // Packs the packet just to measure it. `Keep` does this once and stores the result, so
    // `Forget` subtracts exactly what was added even if the body has been changed in between.
    return std::visit(
        [](const auto& body) {
            NetDataWriter writer;
            Serialize(writer, body);
            return writer.Data().size();
        },
        packet);
}

/// Takes a place out of an index, and the index's key with its last place.
template <class Index, class Key, class Place>
void EraseFrom(Index& index, const Key& key, Place place) {
    // A missing key is no error. Since the key goes with its last place, an iterator to it may be
    // dead after a `Forget`; that is why the loops below look the key up again on each round.
    const auto found = index.find(key);
    if (found == index.end()) return;
    found->second.erase(place);
    if (found->second.empty()) index.erase(found);
}

} // namespace

// What is kept, and its indexes. Every entry comes in through `Keep` and goes through `Forget`.

std::optional<RoomBuffer::Run> RoomBuffer::RunOf(const Entry& entry) {
    // A run is the calls of one sender on one view with the same scene flag and the same first
    // eight bytes. A call with less data than that belongs to no run, so it is never counted as a
    // repeat.
    const auto* call = std::get_if<RPCPacket>(&entry.Body);
    if (!call || call->Data.size() < CallHeadBytes) return std::nullopt;
    std::uint64_t head = 0;
    std::memcpy(&head, call->Data.data(), CallHeadBytes);
    return Run{entry.Sender, call->ViewID, call->IsScene, head};
}

RoomBuffer::Place RoomBuffer::Keep(std::uint64_t sender, Packet packet, bool ofTheRoom) {
    // Must be measured before the packet is moved into its entry. No bound is checked here; that
    // is left to the callers.
    const std::size_t size = SizeOf(packet);
    const Place place = next++;
    const Entry& entry =
        entries.emplace(place, Entry{sceneID, sender, std::move(packet), size, ofTheRoom}).first->second;
    Usage& usage = senders[sender];
    ++usage.Entries;
    usage.Bytes += size;
    bytes += size;
    Index(place, entry);
    return place;
}

void RoomBuffer::Forget(Place place) {
    const auto found = entries.find(place);
    if (found == entries.end()) return;
    const Entry& entry = found->second;
    // The indexes are cleared first, since that reads the entry which is erased at the end.
    Unindex(place, entry);
    Usage& usage = UsageOf(entry);
    --usage.Entries;
    usage.Bytes -= entry.Bytes;
    bytes -= entry.Bytes;
    // This may destroy what `usage` refers to, so nothing may use it afterwards. A departed entry
    // is charged to the shared account and has no row of its own to remove.
    if (!entry.Departed && usage.Entries == 0) senders.erase(entry.Sender);
    entries.erase(found);
}

RoomBuffer::Usage& RoomBuffer::UsageOf(const Entry& entry) {
    return entry.Departed ? departedUsage : senders[entry.Sender];
}

RoomBuffer::Values RoomBuffer::ValuesOf(const RPCPacket& call) {
    // The hash covers all the data, but the head is the same throughout a run, so only what
    // follows it tells one repeat from another.
    const auto* data = reinterpret_cast<const char*>(call.Data.data());
    return std::hash<std::string_view>()(std::string_view(data, call.Data.size()));
}

// Puts repeats into the ranking by length, or takes them out: either the one with these values or
// all of the run's. A run with a single distinct value ranks nothing, and neither does a value
// that occurs once.
void RoomBuffer::Rank(const Run& run, Values values, bool ranked, bool wholeRun) {
    const auto found = runs.find(run);
    if (found == runs.end()) return;
    const std::uint64_t sender = std::get<0>(run);
    const auto rank = [&](Values of, const Places& places) {
        // One value alone may be a count that each call adds to; a repeat of it makes nothing moot.
        if (found->second.size() < 2 || places.size() < 2) return;
        // The length is part of the key, so a repeat can be taken out only while its set of places
        // still has the size it was ranked with.
        const std::pair<std::size_t, Repeat> entry{places.size(), Repeat{run, of}};
        if (ranked) {
            longRepeats.insert(entry);
            longRepeatsBy[sender].insert(entry);
        } else {
            longRepeats.erase(entry);
            EraseFrom(longRepeatsBy, sender, entry);
        }
    };
    if (wholeRun) {
        for (const auto& [of, places] : found->second) rank(of, places);
    } else if (const auto repeat = found->second.find(values); repeat != found->second.end()) {
        rank(repeat->first, repeat->second);
    }
}

void RoomBuffer::IndexRepeat(Place place, const Run& run, Values values, bool adds) {
    const auto found = runs.find(run);
    // Whether the run holds one value or more decides for every repeat in it, so while it holds two at most, a
    // change can move all of them; past that, a change to one repeat is that repeat's alone.
    const bool wholeRun = found == runs.end() || found->second.size() <= 2;
    // Out with the old lengths before the places change, and in with the new ones after. Say a run
    // holds value A three times and nothing else, so it is unranked. When a call with value B
    // arrives, the whole run is ranked anew: A enters with length 3, and B, with one place, stays
    // out. If B goes again, A is taken out too.
    Rank(run, values, false, wholeRun);
    if (adds) {
        runs[run][values].insert(place);
    } else if (found != runs.end()) {
        EraseFrom(found->second, values, place);
        if (found->second.empty()) runs.erase(found);
    }
    Rank(run, values, true, wholeRun);
}

void RoomBuffer::Index(Place place, const Entry& entry) {
    inScene[entry.SceneID].insert(place);
    if (const auto* call = std::get_if<RPCPacket>(&entry.Body)) {
        calls.insert(place);
        callsOn[call->ViewID].insert(place);
        callsBy[entry.Sender].insert(place);
        if (entry.Departed) departed.insert(place);
        if (const std::optional<Run> run = RunOf(entry)) IndexRepeat(place, *run, ValuesOf(*call), true);
    } else if (const auto* message = std::get_if<CustomDataPacket>(&entry.Body)) {
        // The main message is left out of `messagesBy`, because `Leave` forgets all that it finds
        // there and the main message must outlive its sender's stay.
        messagesOn[message->Key].insert(place);
        if (message->IsMainInBuffer)
            main = place;
        else
            messagesBy[entry.Sender].insert(place);
    } else if (const auto* registration = std::get_if<RegisterSyncViewPacket>(&entry.Body)) {
        registrations[{entry.SceneID, registration->ViewID}] = place;
    }
}

void RoomBuffer::Unindex(Place place, const Entry& entry) {
    EraseFrom(inScene, entry.SceneID, place);
    if (const auto* call = std::get_if<RPCPacket>(&entry.Body)) {
        calls.erase(place);
        EraseFrom(callsOn, call->ViewID, place);
        EraseFrom(callsBy, entry.Sender, place);
        departed.erase(place);
        if (const std::optional<Run> run = RunOf(entry)) IndexRepeat(place, *run, ValuesOf(*call), false);
    } else if (const auto* message = std::get_if<CustomDataPacket>(&entry.Body)) {
        EraseFrom(messagesOn, message->Key, place);
        EraseFrom(messagesBy, entry.Sender, place);
        if (main == place) main.reset();
    } else if (const auto* registration = std::get_if<RegisterSyncViewPacket>(&entry.Body)) {
        const auto found = registrations.find({entry.SceneID, registration->ViewID});
        if (found != registrations.end() && found->second == place) registrations.erase(found);
    } else if (const auto* creation = std::get_if<InstantiatePacket>(&entry.Body)) {
        // The place is compared because a root ID can be in use again: after a change of scene, an
        // old creation may be forgotten while a new object has the same root, and that object must
        // keep its own creation. The first container exists, as `Add` refuses a packet without
        // any.
        const auto object = objects.find(creation->Containers.front().ViewID);
        if (object != objects.end() && object->second.Creation == place) object->second.Creation.reset();
    }
}

// Bounds.

bool RoomBuffer::Within(std::uint64_t sender, bool bytesOnly) const {
    // An unknown sender counts as having used nothing. Usage that just equals a limit is still
    // within it.
    const auto found = senders.find(sender);
    const Usage usage = found == senders.end() ? Usage{} : found->second;
    const bool pastEntries = entries.size() > limits.RoomEntries || usage.Entries > limits.SenderEntries;
    const bool pastBytes = bytes > limits.RoomBytes || usage.Bytes > limits.SenderBytes;
    return !pastBytes && (bytesOnly || !pastEntries);
}

// Finds the oldest call of the longest repeat. For a given sender any ranked repeat of his will
// do; for the room as a whole it must be longer than `LongRun`. With A five times and B twice in a
// run, A's first call is chosen, and once it is forgotten A is ranked with 4. A call just kept is
// the newest of its repeat, so it is not chosen itself.
std::optional<RoomBuffer::Place> RoomBuffer::MootCall(std::optional<std::uint64_t> sender) const {
    const std::set<std::pair<std::size_t, Repeat>>* longest = &longRepeats;
    if (sender) {
        const auto found = longRepeatsBy.find(*sender);
        if (found == longRepeatsBy.end()) return std::nullopt;
        longest = &found->second;
    }
    if (longest->empty() || (!sender && longest->rbegin()->first <= limits.LongRun)) return std::nullopt;
    const auto& [run, values] = longest->rbegin()->second;
    return *runs.at(run).at(values).begin();
}

// Forgets one call a round until the bounds hold or nothing expendable is left. It may therefore
// stop while still past a bound, and callers must ask `Within` afterwards.
void RoomBuffer::Trim(std::uint64_t sender, bool bytesOnly) {
    const auto senderPast = [&] {
        const auto found = senders.find(sender);
        return found != senders.end() && (found->second.Bytes > limits.SenderBytes ||
                                          (!bytesOnly && found->second.Entries > limits.SenderEntries));
    };
    const auto roomPast = [&] {
        return bytes > limits.RoomBytes || (!bytesOnly && entries.size() > limits.RoomEntries);
    };
    // The others lose nothing for his bound, and nobody anything that a joiner needs.
    while (senderPast())
        if (const std::optional<Place> moot = MootCall(sender))
            Forget(*moot);
        else
            break;
    // For the room's bound the calls of departed players go first, oldest first; long repeats of
    // anybody's are touched only when no departed call is left.
    while (roomPast())
        if (const std::optional<Place> expendable =
                departed.empty() ? MootCall(std::nullopt) : std::optional<Place>(*departed.begin()))
            Forget(*expendable);
        else
            break;
}

// Plans first and forgets last, so that a refusal changes nothing. The new object is already
// counted in the usage. Say the sender is 100 bytes over, the room 250, and all his calls free
// 180: the others must give 70. If his allowance is 60 and their oldest calls take 50 and 40, the
// second does not fit, 230 is short of 250, and no call is lost.
void RoomBuffer::MakeWayFor(std::uint64_t sender) {
    const auto found = senders.find(sender);
    const std::size_t senderBytes = found == senders.end() ? 0 : found->second.Bytes;
    const std::size_t senderNeeds = senderBytes > limits.SenderBytes ? senderBytes - limits.SenderBytes : 0;
    const std::size_t roomNeeds = bytes > limits.RoomBytes ? bytes - limits.RoomBytes : 0;
    if (senderNeeds == 0 && roomNeeds == 0) return;

    // The sender's own oldest calls go first, then the others' oldest within his allowance. What would not fit even so
    // is refused, and costs nobody a call.
    std::vector<Place> goes;
    std::size_t ownFreed = 0, othersFreed = 0;
    const auto spent = madeWay.find(sender);
    // What he has pushed out of others' calls in this scene is deducted. The `min` keeps the
    // unsigned subtraction from wrapping below zero.
    const std::size_t allowance =
        limits.RoomWayBytes - std::min(limits.RoomWayBytes, spent == madeWay.end() ? 0 : spent->second);
    if (const auto own = callsBy.find(sender); own != callsBy.end())
        for (const Place place : own->second) {
            if (ownFreed >= senderNeeds && ownFreed >= roomNeeds) break;
            goes.push_back(place);
            ownFreed += entries.at(place).Bytes;
        }
    if (ownFreed < senderNeeds) return;
    for (const Place place : calls) {
        if (ownFreed + othersFreed >= roomNeeds) break;
        const Entry& entry = entries.at(place);
        if (entry.Sender == sender) continue;
        // Stops at the first call that does not fit instead of looking for a smaller one, so
        // others' calls go strictly from the oldest.
        if (othersFreed + entry.Bytes > allowance) break;
        goes.push_back(place);
        othersFreed += entry.Bytes;
    }
    if (ownFreed + othersFreed < roomNeeds) return;

    if (othersFreed > 0) madeWay[sender] += othersFreed;
    // The places were gathered in a list because `Forget` erases from the very indexes that the
    // loops above walk.
    for (const Place place : goes) Forget(place);
}

// Scenes and views.

void RoomBuffer::SetSceneID(std::uint32_t id) {
    // The kept packets stay, marked with their old scene and still counted against the bounds,
    // until `ClearScene` forgets them. Setting the same ID again changes nothing.
    if (id != sceneID) {
        views.clear();
        objects.clear();
        objectsOf.clear();
        sceneViews.clear();
        madeWay.clear();
    }
    sceneID = id;
}

void RoomBuffer::ClearScene(std::uint32_t id) {
    for (auto found = inScene.find(id); found != inScene.end(); found = inScene.find(id))
        Forget(*found->second.begin());
}

const RoomBuffer::View* RoomBuffer::FindView(std::uint32_t viewID) const {
    const auto found = views.find(viewID);
    return found == views.end() ? nullptr : &found->second;
}

void RoomBuffer::AddView(std::uint32_t id, const View& view) {
    views[id] = view;
    if (view.IsScene) sceneViews.insert(id);
}

void RoomBuffer::DropView(std::uint32_t id) {
    views.erase(id);
    sceneViews.erase(id);
}

void RoomBuffer::GiveSceneViewsTo(std::uint64_t master, std::uint64_t before) {
    for (const std::uint32_t id : sceneViews) {
        View& view = views.at(id);
        // The root moves between the owners' sets before the view's owner is overwritten, because
        // the old owner is the key to find it by.
        if (view.Root == id && objects.contains(id)) {
            EraseFrom(objectsOf, view.Owner, id);
            objectsOf[master].insert(id);
        }
        view.Owner = master;
    }
    // What he did on his own objects stays his; the rest he did as the master, or could have.
    if (const auto his = callsBy.find(before); his != callsBy.end())
        for (const Place place : his->second) {
            auto& call = std::get<RPCPacket>(entries.at(place).Body);
            // The scene views already belong to the new master here, so they pass the owner test.
            // With 3 as the old master and 5 as the new, 3's call on a scene view now names 5,
            // while his call on his own object still names 3. The entry's sender stays 3, so usage
            // and indexes remain right.
            const View* view = FindView(call.ViewID);
            if (view && view->Owner != before && call.PlayerID == before) call.PlayerID = master;
        }
}

// What arrives.

bool RoomBuffer::Add(const InstantiatePacket& packet) {
    if (packet.Containers.empty() ||
        std::ranges::any_of(packet.Containers, [&](const auto& view) { return views.contains(view.ViewID); }))
        return false;
    // Their number is bounded by the view ranges, but not their size. A joiner needs every object, and calls are kept
    // only while there is room: moot calls make way for an object, then the sender's oldest, and a little of the
    // others'. The owner is the one whom the room has checked.
    const std::uint32_t root = packet.Containers.front().ViewID;
    const std::uint64_t owner = packet.Containers.front().PlayerID;
    // Stored before the bounds are checked, so that the checks count it. Views and objects are
    // added only after it has passed, which leaves `Forget` as all there is to undo.
    const Place place = Keep(owner, packet);
    Trim(owner, true);
    if (!Within(owner, true)) MakeWayFor(owner);
    if (!Within(owner, true)) {
        Forget(place);
        return false;
    }
    Object& object = objects[root];
    object.Creation = place;
    for (const SyncViewContainer& view : packet.Containers) {
        // A packet may list an ID twice; the first view counts, and the object holds the ID once.
        if (views.contains(view.ViewID)) continue;
        AddView(view.ViewID, {view.PlayerID, view.isScene, root, false});
        object.Views.push_back(view.ViewID);
    }
    objectsOf[owner].insert(root);
    return true;
}

bool RoomBuffer::Add(const RegisterSyncViewPacket& packet) {
    const std::uint32_t id = packet.ViewID;
    const View view{packet.PlayerID, true, id, true};
    if (const auto known = views.find(id); known == views.end()) {
        AddView(id, view);
        // A placed object has no creation packet, and is its own root and sole view.
        objects[id] = {{id}, std::nullopt};
        objectsOf[packet.PlayerID].insert(id);
    } else if (known->second.IsPlaced) {
        // Registering a placed view again can change its owner, so its root must leave the old
        // owner's set before the view is replaced. A view that came with an instantiated object
        // keeps its owner and root.
        EraseFrom(objectsOf, known->second.Owner, id);
        objectsOf[packet.PlayerID].insert(id);
        known->second = view;
    }
    // A view registered again in this scene needs only its latest registration.
    if (const auto older = registrations.find({sceneID, id}); older != registrations.end()) Forget(older->second);
    Keep(packet.PlayerID, packet);
    return true;
}

bool RoomBuffer::Add(const RPCPacket& packet, std::uint64_t sender) {
    const View* view = FindView(packet.ViewID);
    // The last argument marks a call made by the owner of a scene view, that is, on the room's
    // behalf. It is settled now, because ownership may pass on later; `Leave` does not move such
    // calls to the departed account.
    const Place place = Keep(sender, packet, view && view->IsScene && view->Owner == sender);
    Trim(sender, false);
    if (Within(sender, false)) return true;
    Forget(place);
    return false;
}

bool RoomBuffer::Add(const CustomDataPacket& packet) {
    // There is one main message at a time, whatever its key or scene. It replaces the previous one
    // and is kept regardless of the bounds.
    if (packet.IsMainInBuffer) {
        if (main) Forget(*main);
        Keep(packet.PlayerID, packet);
        return true;
    }
    const Place place = Keep(packet.PlayerID, packet);
    Trim(packet.PlayerID, false);
    if (Within(packet.PlayerID, false)) return true;
    Forget(place);
    return false;
}

// What goes.

std::optional<DestroyPacket> RoomBuffer::DestroyObject(std::uint32_t root) {
    // Anything but the root of a known object gives nothing, so an ID that has gone in the
    // meantime may be passed in.
    const auto found = objects.find(root);
    if (found == objects.end()) return std::nullopt;
    // Copies are taken because the loop below drops the view, and the object leaves the map before
    // its parts are cleared away.
    const View rootView = views.at(root);
    const Object object = std::move(found->second);
    objects.erase(found);
    EraseFrom(objectsOf, rootView.Owner, root);
    // The IDs are handed out again at once, so nothing of this object may stay behind under them.
    for (const std::uint32_t id : object.Views) {
        RemoveCallsOn(id);
        DropView(id);
    }
    // A placed object comes with the map, so a joiner must be told to destroy it.
    if (rootView.IsPlaced)
        Keep(rootView.Owner, DestroyPacket{root, true});
    else if (object.Creation)
        Forget(*object.Creation);
    return DestroyPacket{root, rootView.IsScene};
}

std::vector<DestroyPacket> RoomBuffer::DestroyObjectsOf(std::uint64_t owner) {
    std::vector<DestroyPacket> destroyed;
    // Ends because `DestroyObject` takes the root out of this same set. That relies on a root
    // being filed under the owner that its view names; filed under another, it would be found
    // again with its object gone, and the result would be empty.
    for (auto found = objectsOf.find(owner); found != objectsOf.end(); found = objectsOf.find(owner))
        destroyed.push_back(*DestroyObject(*found->second.begin()));
    return destroyed;
}

std::vector<DestroyPacket> RoomBuffer::DestroyAll(bool includeScene) {
    // The roots are listed first, since destroying an object erases it from the map being walked.
    std::vector<std::uint32_t> roots;
    for (const auto& [root, object] : objects)
        if (includeScene || !views.at(root).IsScene) roots.push_back(root);
    std::vector<DestroyPacket> destroyed;
    for (const std::uint32_t root : roots) destroyed.push_back(*DestroyObject(root));
    return destroyed;
}

std::vector<std::uint32_t> RoomBuffer::Leave(std::uint64_t player) {
    for (auto found = messagesBy.find(player); found != messagesBy.end(); found = messagesBy.find(player))
        Forget(*found->second.begin());

    // His calls on views that outlive him are what he did to the world, but nobody answers for them any more. Those on
    // his own objects go with them.
    const auto isHis = [&](std::uint32_t viewID) {
        // The root's owner decides, so a call on any view of an object follows the object's fate.
        const View* view = FindView(viewID);
        const View* root = view ? FindView(view->Root) : nullptr;
        return root && !root->IsScene && root->Owner == player;
    };
    if (const auto his = callsBy.find(player); his != callsBy.end())
        for (const Place place : his->second) {
            Entry& entry = entries.at(place);
            if (entry.OfTheRoom || entry.Departed || isHis(std::get<RPCPacket>(entry.Body).ViewID)) continue;
            // Moves the charge from his account to the one that all departed players share; the
            // room's total stays as it is. The flag must change along with it, because `UsageOf`
            // picks the account to subtract from by that flag.
            Usage& usage = senders[player];
            --usage.Entries;
            usage.Bytes -= entry.Bytes;
            ++departedUsage.Entries;
            departedUsage.Bytes += entry.Bytes;
            entry.Departed = true;
            departed.insert(place);
        }
    if (const auto usage = senders.find(player); usage != senders.end() && usage->second.Entries == 0)
        senders.erase(usage);
    // All departed calls together get one sender's limits. If the limit were 100 entries, with 90
    // there and 30 added by this player, the oldest 20 would go, whoever made them.
    while (departedUsage.Entries > limits.SenderEntries || departedUsage.Bytes > limits.SenderBytes)
        Forget(*departed.begin());

    // The local name hides the member map. His objects are not destroyed here: the caller gets a
    // copy of the root IDs, which stays valid while `DestroyObject` changes the set, and can work
    // through them in slices.
    const auto objects = objectsOf.find(player);
    return objects == objectsOf.end() ? std::vector<std::uint32_t>()
                                      : std::vector<std::uint32_t>(objects->second.begin(), objects->second.end());
}

void RoomBuffer::RemoveCallsOn(std::uint32_t viewID) {
    for (auto found = callsOn.find(viewID); found != callsOn.end(); found = callsOn.find(viewID))
        Forget(*found->second.begin());
}

void RoomBuffer::RemoveCallsBy(std::uint64_t sender) {
    for (auto found = callsBy.find(sender); found != callsBy.end(); found = callsBy.find(sender))
        Forget(*found->second.begin());
}

void RoomBuffer::RemoveCustomData(std::string_view key, bool includeMain) {
    const auto found = messagesOn.find(key);
    if (found == messagesOn.end()) return;
    // Walks a copy, as `Forget` erases from the set and finally removes the key. Messages under
    // the key go whichever scene they came in. With no main message set, no place equals `main`,
    // so all of them go.
    for (const Place place : Places(found->second))
        if (includeMain || place != main) Forget(place);
}

std::vector<RoomBuffer::Packet> RoomBuffer::Replay(std::uint64_t master) const {
    const auto scene = inScene.find(sceneID);
    // Without a main message of the current scene a joiner gets nothing at all, even if other
    // packets are kept.
    if (!main || scene == inScene.end() || !scene->second.contains(*main)) return {};
    std::vector<Packet> packets;
    packets.reserve(scene->second.size());
    ReOwn(packets.emplace_back(entries.at(*main).Body), master);
    // The rest follow in order of arrival, so a call comes after the creation of its object. With
    // a registration at place 4, the main message at 7 and a call at 9, the joiner gets 7, 4, 9.
    // The copies are re-owned, not the stored entries.
    for (const Place place : scene->second)
        if (place != *main) ReOwn(packets.emplace_back(entries.at(place).Body), master);
    return packets;
}

} // namespace server
