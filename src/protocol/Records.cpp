/*
 * Keeps a room's password in step with its custom data, moves rooms over the wire and gives
 * records their text forms. The password and its flag live both in fields and as two pairs in
 * Data. ChangePassword copies from fields to pairs, ReadPasswordPairs from pairs to fields.
 * Serialize refreshes the pairs before writing, and Deserialize refreshes the fields after
 * reading.
 */
#include "protocol/Records.h"

#include "core/Text.h"
#include "protocol/Enums.h"
#include "protocol/Wire.h"

#include <fmt/core.h>

#include <algorithm>

namespace protocol {
namespace {

constexpr const char* UsePasswordKey = "usePassword";
constexpr const char* PasswordKey = "Password";

// One list serves both directions, which keeps the order on the wire the same. When reading,
// hasData is filled from the wire, so the value passed in is only a start. The GUID travels as
// text, which the callers convert.
void RoomFields(auto& wire, auto& room, std::string& guid, bool hasData) {
    wire(room.Address, room.IPv4, room.IPv6, room.Port, room.Name, room.Players, room.MaxPlayers, guid, hasData);
    if (hasData) wire(room.Data);
}

} // namespace

std::string KeyValueSetting::ToString() const {
    return Key == PasswordKey ? Key : Key + " " + Value;
}

std::string PlayerDataPacket::ToString() const {
    return fmt::format("{} {} {}", PlayerName, PlayerID, FriendID);
}

RoomData::RoomData() {
    ChangePassword("", false);
}

RoomData::RoomData(std::string address, std::string ipv4, std::string ipv6, std::int32_t port, std::string name,
                   std::uint8_t players, std::uint8_t maxPlayers, std::vector<KeyValueSetting> data, Guid guid)
    : Address(std::move(address)), IPv4(std::move(ipv4)), IPv6(std::move(ipv6)), Port(port), Name(std::move(name)),
      Players(players), MaxPlayers(maxPlayers), GUID(guid), Data(std::move(data)) {
    // Reading must come first: ChangePassword would replace the given pairs with the still empty
    // fields. If the flag pair says false, the password pair is not read and ends up empty.
    ReadPasswordPairs();
    ChangePassword(Password, UsePassword);
}

// The new pair goes to the end, so replacing "a" in a, b gives b, a.
void RoomData::AddOrReplaceData(KeyValueSetting pair) {
    std::erase_if(Data, [&](const KeyValueSetting& held) { return held.Key == pair.Key; });
    Data.push_back(std::move(pair));
}

bool RoomData::HasData(std::string_view key, KeyValueSetting& pair) const {
    const auto found = std::ranges::find(Data, key, &KeyValueSetting::Key);
    pair = found == Data.end() ? KeyValueSetting{} : *found;
    return found != Data.end();
}

bool RoomData::HasData(std::string_view key) const {
    return std::ranges::find(Data, key, &KeyValueSetting::Key) != Data.end();
}

void RoomData::ChangePassword(std::string password, bool usePassword) {
    Password = std::move(password);
    UsePassword = usePassword;
    // This order leaves the flag and then the password as the last two pairs.
    AddOrReplaceData({UsePasswordKey, core::BoolText(UsePassword)});
    AddOrReplaceData({PasswordKey, Password});
}

RoomData RoomData::WithoutPassword() const {
    RoomData room = *this;
    room.ChangePassword("", UsePassword);
    return room;
}

// A missing pair leaves its field as it was. Trimming and lowering let " True " count as true.
void RoomData::ReadPasswordPairs() {
    KeyValueSetting pair;
    if (HasData(UsePasswordKey, pair)) UsePassword = core::ToLower(core::Trim(pair.Value)) == "true";
    if (UsePassword && HasData(PasswordKey, pair)) Password = pair.Value;
}

void RoomData::Serialize(NetDataWriter& writer) const {
    // Works on a copy because ChangeData may have dropped the pairs; they are rebuilt from the
    // fields without touching this room.
    RoomData room = *this;
    room.ChangePassword(Password, UsePassword);
    std::string guid = GUID.ToString();
    WireWriter wire(writer);
    RoomFields(wire, room, guid, true);
}

std::string BoundName(std::string name) {
    // A text has no more characters than bytes, so short names skip decoding. Twenty two-byte
    // characters take 40 bytes, are decoded and stay whole; 40 ASCII letters are cut to 32.
    if (name.size() <= MaxNameCharacters) return name;
    const std::u32string characters = core::ToCodePoints(name);
    if (characters.size() <= MaxNameCharacters) return name;
    return core::FromCodePoints(std::u32string_view(characters).substr(0, MaxNameCharacters));
}

void RoomData::Deserialize(NetDataReader& reader) {
    // Old pairs must go first, since a message without data would leave them for ReadPasswordPairs
    // to find.
    Data.clear();
    std::string guid;
    WireReader wire(reader);
    RoomFields(wire, *this, guid, false);
    Name = BoundName(std::move(Name));
    // Throws for bad text, by which time the fields above are already replaced.
    GUID = Guid::Parse(guid);
    ReadPasswordPairs();
}

std::string RoomData::ToString() const {
    std::string text =
        fmt::format("RoomData Name={} GUID={} Players={}/{} Address={} IPv4={} IPv6={} Port={} usePassword={}\nData:\n",
                    Name, GUID.ToString(), Players, MaxPlayers, Address, IPv4, IPv6, Port, core::BoolText(UsePassword));
    for (std::size_t i = 0; i < Data.size(); ++i) text += fmt::format("[{}]{}\n", i, Data[i].ToString());
    return text;
}

std::string ViewIDPoolHandler::ToString() const {
    return fmt::format("ViewIDPoolHandler isUsed={} isScene={} {} {}-{}", core::BoolText(IsUsed),
                       core::BoolText(IsScene), PlayerID, MinViewID, MaxViewID);
}

std::string SyncViewContainer::ToString() const {
    return fmt::format("SyncViewContainer Name={} ViewID={} PlayerID={} isScene={}", Name, ViewID, PlayerID,
                       core::BoolText(isScene));
}

std::string FriendInfoPacket::ToString() const {
    // The room is printed under the same condition that makes Fields carry it.
    return fmt::format("FriendInfoPacket PlayerName={} FriendID={} IsOnline={} IsInRoom={} \n{}", PlayerName, FriendID,
                       core::BoolText(IsOnline), core::BoolText(IsInRoom), IsInRoom ? RoomData.ToString() : "");
}

} // namespace protocol
