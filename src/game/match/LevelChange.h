#pragma once

#include "core/Bytes.h"
#include "game/framework/catalogues/GamemodeDB.h"

namespace game {

/// The message with which the master client moves the room to a map.
struct LevelChange {
    static constexpr const char* Key = "LevelChange";

    /// The room's own mode and map, under the next scene ID. Logs and disconnects when they cannot be read.
    static std::optional<LevelChange> FromRoom();
    /// Nothing, and an error line, for a short body.
    static std::optional<LevelChange> Read(ByteView bytes);
    Bytes Write() const;

    /// Null, and an error line, when this build has no such map.
    const GamemodeMapDB* FindMap() const;
    /// For the master: sends it to everyone, late joiners included. False when there is no such map.
    bool Publish() const;
    /// Acts on a custom message if it is the master's level change. False for one that cannot be followed.
    static bool Receive(const std::string& key, std::uint64_t sender, const Bytes& data);

    std::uint32_t SceneID = 0;
    std::int32_t Gamemode = 0;
    std::int32_t Map = 0;
};

/// In the main menu: takes a client that has joined a room on to the room's map.
class OnJoined : public Component {
private:
    void OnStart() override;
    void JoinedRoom();
    void OnCustomDataReaded(const std::string& key, std::uint64_t sender, const Bytes& data);
    void UpdatePlayerInfo();
};

} // namespace game
