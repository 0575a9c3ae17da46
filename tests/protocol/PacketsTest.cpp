/*
 * Fixes the byte form of the packets and of the basic values they are made of, by writing a
 * record, comparing it with a hex string and reading it back. The hex strings mix digits with
 * quoted text, and the larger ones are put together from shared pieces for a room, a player and a
 * view pool. Other tests cover what must hold for bad input: false lengths, overlong lists and
 * names, passwords and text bound for the log.
 */
#include "core/Log.h"
#include "protocol/Wire.h"
#include "protocol/packets/ConnectionPackets.h"
#include "protocol/packets/PlayerPackets.h"
#include "protocol/packets/RoomPackets.h"
#include "support/Hex.h"

#include <gmock/gmock.h>

namespace {

using namespace protocol;
using core::Bytes;
using support::Hex;
using namespace std::string_literals;

// Goes through the same free `Serialize` for plain values and packets, so one helper serves both.
template <class T>
Bytes Written(const T& record) {
    NetDataWriter writer;
    Serialize(writer, record);
    return writer.CopyData();
}

// `T` cannot be deduced from the text, so the caller names it.
template <class T>
T Read(const std::string& hex) {
    NetDataReader reader(Hex(hex));
    return Deserialize<T>(reader);
}

/// The record is exactly these bytes in both directions, and no shorter run of them reads unless it has optional tails.
template <class T>
void ExpectForm(const T& record, const std::string& hex, bool hasTail = false) {
    // Names the hex string in each failure below, as many calls share these lines.
    SCOPED_TRACE(hex);
    const Bytes bytes = Hex(hex);
    EXPECT_EQ(Written(record), bytes);
    EXPECT_TRUE(Read<T>(hex) == record);
    // With a tail the loop does not run at all, because a record that ends early may then be
    // valid. Otherwise each shorter run, the empty one included, must throw.
    for (std::size_t length = 0; length < bytes.size() && !hasTail; ++length) {
        NetDataReader cut(core::ByteView(bytes).first(length));
        EXPECT_THROW(Deserialize<T>(cut), ProtocolError) << length;
    }
}

// Text carries a two-byte length, low byte first: 2400 is 36, the length of a GUID with its
// dashes. The constants below are built from one another and are initialised from top to bottom,
// so their order matters.
const std::string ZeroGuid = "2400 '00000000-0000-0000-0000-000000000000'";
// Three empty texts, a four-byte port, an empty name and two single bytes come before the GUID.
const std::string RoomHead = "0000 0000 0000 00000000 0000 00 00" + ZeroGuid;
// The 01 says that pairs follow and 0200 that there are two. Even a room without a password
// carries both `usePassword` and `Password`.
const std::string Room = RoomHead + "01 0200 0B00'usePassword' 0500'False' 0800'Password' 0000";
const PlayerDataPacket Ann{7, "Ann", "F1"};
const std::string AnnHex = "0700000000000000 0300'Ann' 0200'F1'";
const ViewIDPoolHandler Pool{true, false, 7, 100, 200};
// Two flags of one byte, an eight-byte number and two four-byte numbers make 18 bytes; 64 and C8
// are 100 and 200.
const std::string PoolHex = "01 00 0700000000000000 64000000 C8000000";

// A room with the password in its data, for the tests that follow where that password goes.
RoomData LockedRoom() {
    RoomData room;
    room.ChangePassword("sesame", true);
    return room;
}

TEST(Bytes, ValuesAreLittleEndian) {
    ExpectForm(0xAAAAAAABu, "AB AA AA AA");
    ExpectForm(1.0f, "00 00 80 3F");
    ExpectForm(-1, "FF FF FF FF");
    ExpectForm(""s, "00 00");
    // The length counts bytes of UTF-8, not characters: one letter, length 2.
    ExpectForm("é"s, "02 00 C3 A9");
    // A list of bytes has a four-byte count, while the lists of flags and texts below have a
    // two-byte one.
    ExpectForm(std::vector<std::int8_t>{-1}, "01000000 FF");
    ExpectForm(std::vector<bool>{true, false}, "0200 01 00");
    ExpectForm(std::vector{"a"s, ""s}, "0200 0100'a' 0000");
    EXPECT_TRUE(Read<bool>("02"));

    Bytes message(6);
    // Four bytes at offset 2 just fill the six. At offset 3 they would need a seventh, which must
    // throw and not write past the end.
    FastBitConverter::GetBytes(message, 2, 0x04030201);
    EXPECT_EQ(message, Hex("0000 01020304"));
    EXPECT_THROW(FastBitConverter::GetBytes(message, 3, 0), std::out_of_range);
}

TEST(Bytes, TextsAndListsStayReadableWhateverTheyHold) {
    // In this field each character outside ASCII becomes one question mark, whether UTF-8 spends
    // two bytes on it or four.
    EXPECT_EQ(Written(FriendIDChangedPacket{"é😀a"}), Hex("0300 '??a'"));
    EXPECT_EQ(Read<FriendIDChangedPacket>("0200 C3A9").FriendID, "??");
    // A byte that is not valid UTF-8 reads as the replacement character instead of failing the
    // packet.
    EXPECT_EQ(Read<std::string>("0100 FF"), "\uFFFD");
    // The two-byte letter would bring the text to 65536 bytes, one more than the length can tell.
    // It is dropped whole, since half of it would be broken UTF-8.
    EXPECT_EQ(Written(std::string(65534, 'a') + "é"), Written(std::string(65534, 'a')));
}

TEST(Bytes, AListTooLongForItsCountIsAnErrorNeverAWrappedCount) {
    const std::vector<std::uint16_t> longest(65535, 9);
    NetDataWriter writer;
    writer.PutArray(longest);
    NetDataReader reader(writer.Data());
    EXPECT_EQ(reader.GetUShort(), 65535);
    EXPECT_EQ(reader.AvailableBytes(), 2 * 65535);
    // Cut to two bytes, these counts would become 0 and 4464, and a reader would take the
    // remaining elements for the next fields.
    for (const std::size_t count : {65536, 70000}) {
        EXPECT_THROW(Written(std::vector<std::uint16_t>(count, 9)), std::length_error) << count;
        EXPECT_THROW(Written(FriendListInfoRequestPacket{std::vector<std::string>(count, "f")}), std::length_error);
    }
}

TEST(Bytes, FalseLengthsFailBeforeAnythingIsAllocated) {
    const core::LogRecorder log;
    // As a signed number this length is -1. It is refused without a log line, while a length that
    // is merely larger than what is left logs both numbers.
    EXPECT_THROW(Read<Bytes>("FFFFFFFF"), ProtocolError);
    EXPECT_THAT(log.Lines(), testing::IsEmpty());
    EXPECT_THROW(Read<Bytes>("05000000 010203"), ProtocolError);
    EXPECT_EQ(log.Count("[NetDataReader] Not enough bytes readed 3 need 5\n"), 1);
    // The largest signed count and -1, each with a single byte behind it. Reserving room for the
    // first before checking it would ask for two thousand million records.
    for (const char* count : {"FFFFFF7F 00", "FFFFFFFF 00"}) {
        EXPECT_THROW(Read<UpdateRoomsPacket>(count), ProtocolError);
        EXPECT_THROW(Read<FriendListInfoResponsePacket>(count), ProtocolError);
    }
}

TEST(Packets, GamePacketsHaveTheirForms) {
    // Eight bytes for the 5, four for 1001, which is 03E9, and one for the flag.
    const std::string callHead = "0500000000000000 E9030000 00";
    // With the target `All` the two player IDs are not written. The record would not come back
    // equal, so only the writing is checked here.
    EXPECT_EQ(Written(RPCPacket{5, 1001, false, RpcTarget::All, {7, 8}, {1, 2}}), Hex(callHead + "01 02000000 0102"));
    ExpectForm(RPCPacket{5, 1001, false, RpcTarget::PlayerIDs, {7, 8}, {1, 2}},
               callHead + "0A 0200 0700000000000000 0800000000000000 02000000 0102");
    ExpectForm(InstantiatePacket{7, 4, {{"V", 9, 7, true}}, {1}},
               "0700000000000000 04000000 0100 0100'V' 09000000 0700000000000000 01 01000000 01");
    ExpectForm(RegisterSyncViewPacket{7, "V", 9, 3, true}, "0700000000000000 0100'V' 09000000 0300000000000000 01");
    ExpectForm(DestroyPacket{9, true}, "09000000 01");
    ExpectForm(RemoveRPCsPacket{RemoveRPCsType::OnView, 9, Ann}, "01 09000000" + AnnHex);
    ExpectForm(CloseConnectionPacket{Ann}, AnnHex);

    const std::string messageHead = "0100000000000000 0B00'LevelChange'";
    // In the byte after the name the three truth values count 4, 2 and 1, so all of them make 07.
    // An 8 is added when a list of player IDs follows the target: 0C is 8 + 4 and 0A is 8 + 2, the
    // latter with an empty list.
    ExpectForm(CustomDataPacket{"LevelChange", 1, true, true, true, {9}}, messageHead + "07 01000000 09 00");
    ExpectForm(CustomDataPacket{"LevelChange", 1, true, false, false, {}, RpcTarget::Others, {3}},
               messageHead + "0C 00000000 04 0100 0300000000000000");
    ExpectForm(CustomDataPacket{"LevelChange", 1, false, true, false, {}, RpcTarget::PlayerIDs},
               messageHead + "0A 00000000 0A 0000");
}

TEST(Packets, HellosAndTheAcceptanceHaveOptionalTails) {
    const std::string hello = "0100 0100 0300'abc' 0000";
    // Windows goes out as 04, the same byte as Android in the next case, so this form is not read
    // back.
    EXPECT_EQ(Written(JoinGameServerPacket{1, 1, "abc", "", {}, PlatformType::Windows}), Hex(hello + "04 00"));
    ExpectForm(JoinLoadBalancerPacket{1, 1, "abc", "", true, {9}, PlatformType::Android},
               hello + "01 04 01 01000000 09", true);
    // A hello that stops before the platform reads as `None`, and one that stops right after it is
    // complete too. A 00 in front of the key means that there is none, whatever bytes follow.
    EXPECT_EQ(Read<JoinLoadBalancerPacket>(hello + "00").PlatformType, PlatformType::None);
    EXPECT_EQ(Read<JoinGameServerPacket>(hello + "02").PlatformType, PlatformType::Linux);
    EXPECT_TRUE(Read<JoinGameServerPacket>(hello + "04 00 01000000 09").ClientSidePublicKey.empty());

    ExpectForm(PlayerJoinAcceptedPacket{7, {}, {9}}, "0700000000000000" + ZeroGuid + "01000000 09", true);
    // The key's length is cut to three of its four bytes. That counts as no key, because the key
    // is the optional tail; the GUID in front of it has to be there.
    EXPECT_TRUE(Read<PlayerJoinAcceptedPacket>("0700000000000000" + ZeroGuid + "010000").ServersidePublicKey.empty());
    EXPECT_THROW(Read<PlayerJoinAcceptedPacket>("0700000000000000 0000"), ProtocolError);
}

TEST(Packets, RoomAndPlayerPacketsHaveTheirForms) {
    const RoomReport report{{}, true, Ann, {Ann}};
    // The 01 announces both the master client and the list of players. A report without them ends
    // with 00, as in `OnPlayerDisconnectedPacket` below.
    const std::string reportHex = Room + "01" + AnnHex + "01000000" + AnnHex;
    ExpectForm(RoomData(), Room);
    // 7777 is 1E61, sent low byte first. The rest of the text is borrowed from `Room`, from the
    // length of its GUID on; only zeros stand before that, so the search cannot stop too early.
    ExpectForm(RoomData("a", "b", "c", 7777, "n", 1, 2, {}, {}),
               "0100'a' 0100'b' 0100'c' 611E0000 0100'n' 01 02" + Room.substr(Room.find("2400")));
    ExpectForm(CreateRoomRequestPacket{"abc", {}, 10}, "0300'abc' 0A 01 0000");
    ExpectForm(RoomCreatedPacket{}, "00000000" + Room + "00 00");
    // The 36 zeros are the 18 bytes of a second pool left at its defaults.
    ExpectForm(RoomCreatedPacket{{}, true, Ann, true, Pool, {}},
               "00000000" + Room + "01" + AnnHex + "01" + PoolHex + std::string(36, '0'));
    ExpectForm(RoomFoundPacket{report, true, Pool, Pool, true, {4}},
               reportHex + "01" + PoolHex + PoolHex + "01 04000000");
    ExpectForm(UpdateRoomInfoPacket{{}, true, {4}}, Room + "00 01 04000000");
    ExpectForm(OnMasterClientSwitchedPacket{report}, reportHex);
    ExpectForm(OnPlayerConnectedPacket{report, Ann}, reportHex + AnnHex);
    ExpectForm(OnPlayerDisconnectedPacket{{}, Ann}, Room + "00" + AnnHex);
    ExpectForm(UpdateRoomsPacket{{RoomData()}}, "01000000" + Room);
    ExpectForm(FriendListInfoResponsePacket{{{"abc", "", true}}}, "01000000 0300'abc' 0000 02");
    ExpectForm(FriendInfoPacket{"", "", false, true}, "0000 0000 01" + Room);
    // FC has all bits set except the two that carry meaning, 1 for a room that follows and 2 for
    // the other flag. The unknown bits are ignored and no room is read.
    EXPECT_EQ(Read<FriendInfoPacket>("0000 0000 FC"), FriendInfoPacket{});
}

TEST(Packets, ARoomsPasswordTravelsAsItsLastPairs) {
    RoomData room = LockedRoom();
    // The stale `Password` among the ordinary pairs must not travel. The four pairs written are
    // the two ordinary ones in their order, then the flag and the real password.
    room.ChangeData({{"map", "1"}, {"Password", "stale"}, {"gamemode", "2"}});
    EXPECT_EQ(Written(room), Hex(RoomHead + "01 0400 0300'map' 0100'1' 0800'gamemode' 0100'2' 0B00'usePassword' "
                                            "0400'True' 0800'Password' 0600'sesame'"));

    // Takes the flag with its length in front, so that each case can vary both.
    const auto withFlag = [](const std::string& flag) {
        return Read<RoomData>(RoomHead + "01 0200 0B00'usePassword'" + flag + "0800'Password' 0100'p'");
    };
    // Lower case and a trailing space still count as true. With any flag that does not, such as
    // `yes`, the password beside it is ignored.
    EXPECT_EQ(withFlag("0500'true '").Password, "p");
    EXPECT_EQ(withFlag("0300'yes'").Password, "");
    EXPECT_TRUE(Read<RoomData>(RoomHead + "00").Data.empty());
}

TEST(Packets, ListsFriendsAndTextFormsNeverShowAPassword) {
    // Two of the texts are the bytes as sent and two are the forms made for people. The check for
    // `True` makes sure that the room still says it is locked, so that leaving out all its data
    // would not pass.
    const RoomData room = LockedRoom();
    for (const std::string& shown : {core::ToText(Written(UpdateRoomsPacket{{room}})),
                                     core::ToText(Written(FriendInfoPacket{"", "", true, true, room})), room.ToString(),
                                     CreateRoomRequestPacket{"", room.Data}.ToString()}) {
        EXPECT_THAT(shown, testing::Not(testing::HasSubstr("sesame")));
        EXPECT_THAT(shown, testing::HasSubstr("True"));
    }
}

TEST(Packets, GuidsAreReadInEveryStandardForm) {
    const std::string usual = "01234567-89ab-cdef-0123-456789abcdef";
    // Dashes alone, braces, parentheses after a space, 32 bare digits in capitals, and the form of
    // nested hex groups. All come out in lower case with dashes.
    for (const std::string& text : {usual, "{" + usual + "}", " (" + usual + ")", "0123456789ABCDEF0123456789ABCDEF"s,
                                    "{0x01234567,0x89ab,0xcdef,{0x01,0x23,0x45,0x67,0x89,0xab,0xcd,0xef}}"s})
        EXPECT_EQ(Guid::Parse(text).ToString(), usual);
    EXPECT_THROW(Guid::Parse("g" + usual.substr(1)), ProtocolError);
}

} // namespace

namespace {

// Shows what a receiver ends up with. It does not tell whether the writer or the reader did the
// cutting.
template <class T>
T RoundTrip(const T& record) {
    NetDataReader reader(Written(record));
    return Deserialize<T>(reader);
}

TEST(Packets, NamesThatArriveAreCutToThirtyTwoCharacters) {
    // Longer than a two-byte length can tell, so the name has to be shortened before it can be
    // sent at all.
    const std::string huge(70'000, 'N');
    const std::string accented = std::string(31, 'a') + "éé"; // 33 characters, 35 bytes
    EXPECT_EQ(RoundTrip(PlayerDataPacket{1, huge, "F"}).PlayerName, std::string(32, 'N'));
    // The limit counts characters: 31 letters and one accented letter are 32 characters in 33
    // bytes.
    EXPECT_EQ(RoundTrip(PlayerDataPacket{1, accented, "F"}).PlayerName, std::string(31, 'a') + "é");
    EXPECT_EQ(RoundTrip(PlayerNameChangedPacket{huge}).PlayerName.size(), 32);
    EXPECT_EQ(RoundTrip(JoinGameServerPacket{1, 2, huge, "F"}).PlayerName.size(), 32);
    EXPECT_EQ(RoundTrip(JoinLoadBalancerPacket{1, 2, huge, "F"}).PlayerName.size(), 32);
    EXPECT_EQ(RoundTrip(CreateRoomRequestPacket{huge, {}, 4}).RoomName.size(), 32);
    RoomData room;
    room.ChangeName(huge);
    EXPECT_EQ(RoundTrip(room).Name.size(), 32);
    EXPECT_EQ(RoundTrip(PlayerDataPacket{1, "Ann  ", "F"}).PlayerName, "Ann  ") << "a short name stays as it was";
}

TEST(Log, TextFromOutsideCannotForgeALineOrDriveATerminal) {
    const core::LogRecorder log;
    // Besides the line breaks this holds the escape character, the delete character and U+009B,
    // which terminals take as the start of a command. Each must appear spelled out, and the
    // newline in the name must not start a second log line.
    core::Log::Info("{} joins {}", "Eve\nerror: FAKE LINE", std::string("Den\x1b[2J\r\x7f\xc2\x9b"));
    const std::vector<core::LogLine> lines = log.Lines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].Text, "Eve\\nerror: FAKE LINE joins Den\\x1b[2J\\r\\x7f\\u009b");
}

} // namespace
