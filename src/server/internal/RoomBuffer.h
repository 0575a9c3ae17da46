#pragma once

#include "protocol/packets/GamePackets.h"

#include <functional>
#include <map>
#include <variant>

namespace server {

using namespace protocol;

/// What a room remembers for players who join later: its views, and one ordered list of packets.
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

    std::uint32_t SceneID() const { return sceneID; }
    /// A change forgets every view.
    void SetSceneID(std::uint32_t id);
    void ClearScene(std::uint32_t id);

    /// Null when the view is unknown.
    const View* FindView(std::uint32_t viewID) const;
    void GiveSceneViewsTo(std::uint64_t master);

    void Add(const InstantiatePacket& packet);
    void Add(const RegisterSyncViewPacket& packet);
    void Add(const RPCPacket& packet, std::uint64_t sender);
    /// A main entry replaces the previous one.
    void Add(const CustomDataPacket& packet);

    /// Forgets the matching objects with their views and calls, and returns a destroy packet for each.
    std::vector<DestroyPacket> DestroyObjects(const std::function<bool(const View&)>& matches);
    void RemoveCallsOn(std::uint32_t viewID);
    void RemoveCallsBy(std::uint64_t sender);
    void RemoveCustomData(std::string_view key, bool includeMain);

    /// What a joiner needs of the current scene: the main entry, which has it load the map, then the rest in order.
    /// Nothing while there is no main entry.
    std::vector<Packet> Replay(std::uint64_t master) const;

private:
    struct Entry {
        std::uint32_t SceneID;
        std::uint64_t Sender;
        Packet Body;
    };

    template <class Kind, class Test>
    void Erase(Test matches);
    void DestroyObject(const View& root);

    std::uint32_t sceneID = 0;
    std::map<std::uint32_t, View> views;
    std::vector<Entry> entries;
};

} // namespace server
