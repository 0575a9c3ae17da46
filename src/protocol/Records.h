#pragma once

#include "core/Bytes.h"
#include "protocol/Guid.h"

// The small records that several packets share. `Wire.h` explains the `Fields` lists.
namespace protocol {

class NetDataReader;
class NetDataWriter;

/// One pair of a room's custom data.
struct KeyValueSetting {
    std::string Key;
    std::string Value;

    static void Fields(auto& wire, auto& self) { wire(self.Key, self.Value); }

    /// Key and value; a password's pair shows its key alone.
    std::string ToString() const;
    bool operator==(const KeyValueSetting&) const = default;
};

/// Player and room names are cut to this many characters when they arrive; only a changed peer sends longer ones.
constexpr std::size_t MaxNameCharacters = 32;
std::string BoundName(std::string name);

/// Cuts a name that has just been read.
template <class Wire, class Text>
void BoundOnReading(Wire&, Text& name) {
    if constexpr (Wire::IsReading) name = BoundName(std::move(name));
}

/// One player.
struct PlayerDataPacket {
    std::uint64_t PlayerID = 0;
    std::string PlayerName;
    std::string FriendID;

    static void Fields(auto& wire, auto& self) {
        wire(self.PlayerID, self.PlayerName);
        wire.Ascii(self.FriendID);
        BoundOnReading(wire, self.PlayerName);
    }
    std::string ToString() const;
    bool operator==(const PlayerDataPacket&) const = default;
};

/// A room and the server that hosts it. Its password travels as the last two pairs of `Data`.
struct RoomData {
    RoomData();

    /// Takes the password from `data` when that holds the two pairs.
    RoomData(std::string address, std::string ipv4, std::string ipv6, std::int32_t port, std::string name,
             std::uint8_t players, std::uint8_t maxPlayers, std::vector<KeyValueSetting> data, Guid guid);

    /// Removes every pair with that key and appends this one.
    void AddOrReplaceData(KeyValueSetting pair);

    /// Gives the first pair with that key, or an empty pair.
    bool HasData(std::string_view key, KeyValueSetting& pair) const;
    bool HasData(std::string_view key) const;

    void ChangePassword(std::string password, bool usePassword);
    void ChangeName(std::string name) { Name = std::move(name); }
    void ChangeMaxPlayers(std::uint8_t maxPlayers) { MaxPlayers = maxPlayers; }
    void ChangeData(std::vector<KeyValueSetting> data) { Data = std::move(data); }

    /// The room as outsiders may see it: it still tells whether a password is needed.
    RoomData WithoutPassword() const;

    void Serialize(NetDataWriter& writer) const;
    void Deserialize(NetDataReader& reader);
    std::string ToString() const;
    bool operator==(const RoomData&) const = default;

    std::string Address;
    std::string IPv4;
    std::string IPv6;
    std::int32_t Port = 0;
    std::string Name;
    std::uint8_t Players = 0;
    std::uint8_t MaxPlayers = 0;
    Guid GUID;
    std::vector<KeyValueSetting> Data;
    bool UsePassword = false;
    std::string Password;

private:
    void ReadPasswordPairs();
};

/// A range of view IDs, from `MinViewID` up to but not including `MaxViewID`.
struct ViewIDPoolHandler {
    bool IsUsed = false;
    bool IsScene = false;
    std::uint64_t PlayerID = 0;
    std::uint32_t MinViewID = 0;
    std::uint32_t MaxViewID = 0;

    void ChangeUsed(bool isUsed) { IsUsed = isUsed; }
    void ChangeIsScene(bool isScene) { IsScene = isScene; }
    void ChangePlayerID(std::uint64_t playerID) { PlayerID = playerID; }

    static void Fields(auto& wire, auto& self) {
        wire(self.IsUsed, self.IsScene, self.PlayerID, self.MinViewID, self.MaxViewID);
    }
    std::string ToString() const;
    bool operator==(const ViewIDPoolHandler&) const = default;
};

/// One view of an instantiated object.
struct SyncViewContainer {
    std::string Name;
    std::uint32_t ViewID = 0;
    std::uint64_t PlayerID = 0;
    bool isScene = false;

    static void Fields(auto& wire, auto& self) { wire(self.Name, self.ViewID, self.PlayerID, self.isScene); }
    std::string ToString() const;
    bool operator==(const SyncViewContainer&) const = default;
};

/// Where a friend is.
struct FriendInfoPacket {
    std::string PlayerName;
    std::string FriendID;
    bool IsOnline = false;
    bool IsInRoom = false;
    protocol::RoomData RoomData;

    static void Fields(auto& wire, auto& self) {
        wire(self.PlayerName);
        wire.Ascii(self.FriendID);
        BoundOnReading(wire, self.PlayerName);
        wire.Flags(self.IsInRoom, self.IsOnline);
        if (!self.IsInRoom) return;
        if constexpr (std::remove_reference_t<decltype(wire)>::IsReading)
            wire(self.RoomData);
        else
            wire(self.RoomData.WithoutPassword());
    }
    std::string ToString() const;
    bool operator==(const FriendInfoPacket&) const = default;
};

/// The text forms of a list of records, each on a line of its own.
template <class Record>
std::string ToLines(const std::vector<Record>& records) {
    std::string text;
    for (const Record& record : records) text += record.ToString() + '\n';
    return text;
}

} // namespace protocol
