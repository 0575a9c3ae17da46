#pragma once

#include "engine/Engine.h"
#include "voice/Packets.h"

namespace voice {

using namespace engine;

using Tokens = std::set<std::string>;

/// Names a room to use while it is enabled. With tokens, it acts only for a player who holds one of them;
/// with an empty room it is off.
class RoomTrigger : public Component {
public:
    static void Describe(TypeInfo<RoomTrigger>& type);

    /// The rooms of the running triggers of one kind that these tokens open.
    template <class Kind>
    static Rooms OpenRooms(const Tokens& held) {
        Rooms rooms;
        OpenRooms(Types::Of(typeid(Kind)), held, rooms);
        return rooms;
    }
    /// The same in place of what `rooms` held; it allocates only when they change, as they seldom do.
    template <class Kind>
    static void OpenRooms(const Tokens& held, Rooms& rooms) {
        OpenRooms(Types::Of(typeid(Kind)), held, rooms);
    }

    std::string RoomName;
    voice::Tokens Tokens;

private:
    static void OpenRooms(const TypeTable& kind, const voice::Tokens& held, Rooms& rooms);
    bool Opens(const TypeTable& kind, const voice::Tokens& held) const;

    void OnEnable() override;
    void OnDisable() override;
};

/// Sends the microphone into its room.
class BroadcastTrigger : public RoomTrigger {};

/// Plays what others say in its room.
class ReceiptTrigger : public RoomTrigger {};

} // namespace voice
