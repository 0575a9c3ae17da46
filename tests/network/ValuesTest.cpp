/*
 * Pins the exact bytes in which network values travel and the numbers under which remote methods
 * are known. Programs that talk to each other must agree on both, so the expected forms are
 * written out as hex and not computed by the code under test. Values go through a registry that
 * maps a type to an ID and a writer, and an ID back to a reader; the tests cover both ways and
 * what happens when either is missing. The last tests do the same for the table that turns class
 * and method names into indexes.
 */
#include "core/Log.h"
#include "engine/content/Content.h"
#include "network/InstantiateContainer.h"
#include "network/SyncViewDatabase.h"
#include "support/EngineTest.h"
#include "support/Hex.h"

#include <gtest/gtest.h>

namespace {

using namespace network;
using namespace core;
using support::Hex;

// The registry is shared by the whole program, so it is filled before each of these tests and
// cleared after it. A type registered by one test would otherwise be known to the next.
struct NetworkValues : testing::Test {
    NetworkValues() { Serializers::RegisterBuiltIn(); }
    ~NetworkValues() override { Serializers::Clear(); }

    // Checks one value in both directions. The expected text starts with the type ID, low byte
    // first; the 01 01 put before it when writing is the count of values and the mark that this
    // one is present. Reading starts at the ID, since that selects the reader for the bytes behind
    // it. The cast also fails if the reader returns another type.
    template <class T>
    static void ExpectForm(const T& value, const std::string& idAndBytes) {
        NetDataWriter writer;
        Serializers::WriteValues(writer, {value}, "");
        EXPECT_EQ(writer.CopyData(), Hex("01 01" + idAndBytes));
        NetDataReader reader(Hex(idAndBytes));
        const auto read = Serializers::NetworkDeserializers(reader.GetUShort());
        EXPECT_TRUE(std::any_cast<T>(read(reader)) == value) << idAndBytes;
    }

    LogRecorder log;
};

// The 32-bit floats 0, 1 and 2, low byte first.
const std::string Zero = "00000000", One = "0000803F", Two = "00000040";

TEST_F(NetworkValues, BuiltInTypesHaveTheirIDsAndForms) {
    // A byte array has a length of four bytes, while the other arrays below have a count of two:
    // compare 01000000 here with 0100 for the vector of one number.
    ExpectForm(Bytes{9}, "0100 01000000 09");
    ExpectForm(std::int16_t{-2}, "0400 FEFF");
    ExpectForm(std::vector{5u}, "0B00 0100 05000000");
    ExpectForm(std::uint64_t{5}, "0E00 0500000000000000");
    ExpectForm(1.0, "1200 000000000000F03F");
    ExpectForm(u'é', "1400 E900");
    ExpectForm(true, "1800 01");
    ExpectForm(Vec2(1, 2), "1A00" + One + Two);
    // An empty array is still sent as a present value, with a count of zero.
    ExpectForm(std::vector<Vec3>(), "1D00 0000");
    // The default rotation is the identity, and its 1 comes last: x, y, z, w.
    ExpectForm(Quat(), "2000" + Zero + Zero + Zero + One);
    // The 2 goes through as it is: colour parts are not limited to the range from 0 to 1.
    ExpectForm(Color{1, 0, 0, 2}, "2200" + One + Zero + Zero + Two);
    ExpectForm(Color32{10, 20, 30, 255}, "2400 0A141EFF");
    Mat4 matrix(0);
    matrix[0][1] = 2; // Column 0, row 1.
    // Matrices travel column by column, so the 2 in column 0, row 1 is the second of 16 floats.
    // The 14 that follow are zero, with 8 hex digits each.
    ExpectForm(std::vector{matrix}, "2700 0100" + Zero + Two + std::string(14 * 8, '0'));
}

TEST_F(NetworkValues, TheFirstRegistrationOfAGameTypeWins) {
    VelmoraNetworkBackground::RegisterSerializerAndDeserializer<std::vector<std::vector<int>>>(7);
    VelmoraNetworkBackground::RegisterSerializerAndDeserializer<std::vector<std::vector<int>>>(8);
    // A game type's number gets FF as its high byte: 7 becomes 0xFF07, written as 07 FF. The type
    // keeps it although it was registered again under 8, while a reader for 0xFF08 exists all the
    // same.
    ExpectForm(std::vector<std::vector<int>>{{1}}, "07FF 0100 0100 01000000");
    EXPECT_TRUE(Serializers::NetworkDeserializers(0xFF08));
    EXPECT_EQ(log.Count("already Exists."), 2);
}

TEST_F(NetworkValues, InstantiationDataSkipsWhatCannotBeSent) {
    struct Unregistered {};
    NetDataWriter writer;
    InstantiateContainer{"R", "M", {1, 2, 0}, {}, MakeArguments(5, Unregistered{}, "abc", std::any())}.Serialize(
        writer);
    // The second name is written before the first. Then come the position 1, 2, 0 and the identity
    // rotation.
    const std::string head = "0100'M' 0100'R'" + One + Two + Zero + Zero + Zero + Zero + One;
    // Four values are announced and four places written. The one without a serializer becomes 00,
    // just like the absent one, so "abc" keeps its index 2 for the reader.
    EXPECT_EQ(writer.CopyData(), Hex(head + "01 04 01 0800 05000000 00 01 1600 0300'abc' 00"));
    // An absent value is legitimate and adds no complaint.
    EXPECT_EQ(log.Count("but there is no serializer for it."), 1);

    NetDataReader reader(writer.Data());
    EXPECT_EQ(std::any_cast<std::string>(Deserialize<InstantiateContainer>(reader).Data.at(2)), "abc");
    NetDataReader unknown(Hex(head + "01 01 01 3412"));
    // 34 12 is the ID 0x1234, or 4660, which nobody registered. The reader leaves that value empty
    // and logs the code; it does not throw.
    EXPECT_FALSE(Deserialize<InstantiateContainer>(unknown).Data.at(0).has_value());
    EXPECT_EQ(log.Count("Not found deserializer for code 4660"), 1);
}

/// This program links components that the game lacks, and none of the game's: it still speaks the game's numbers.
TEST_F(Engine, TheRemoteCallTableIsTheGamesWhateverTheProgramLinks) {
    const SyncViewDatabase& table = *engine::Content::Load<SyncViewDatabase>(SyncViewDatabase::AssetPath);
    // The same asset as plain JSON, to compare with what the loaded table made of it.
    const Json& authored =
        (*engine::Content::Source("catalogues", SyncViewDatabase::AssetPath))["ScriptMethodsDatabases"];
    // Without this check an empty list would let the loop below pass without testing anything.
    ASSERT_GT(authored.Items().size(), 10u);
    int method = 0, type = 0;
    for (std::size_t classID = 0; classID < authored.Items().size(); ++classID) {
        const Json& entry = authored.Items()[classID];
        // The last method of a class is the telling one: its index is right only if all the
        // methods before it were kept. With three methods it must be 2.
        const std::string name = entry["MethodNames"].Items().back().AsString();
        EXPECT_TRUE(table.TryFindMethodInfo(name, entry["ClassTypeName"].AsString(), method, type));
        EXPECT_EQ(std::pair(method, type),
                  std::pair(static_cast<int>(entry["MethodNames"].Items().size()) - 1, static_cast<int>(classID)));
    }
    EXPECT_FALSE(table.TryGetClassDatabase("Counter")) << "a component of this program only";
}

TEST(RemoteCallTable, IDsFromTheWireAreChecked) {
    const SyncViewDatabase table{{{"Door", {"SyncOpen"}}, {"Lamp", {"SyncColor", "SyncLit"}}}};
    int method = 0, type = 0;
    EXPECT_FALSE(table.TryFindMethodInfo("SyncOpen", "Lamp", method, type));
    // A failed search still reports the part it found: the class Lamp has index 1, and the method
    // stays at -1.
    EXPECT_EQ(std::pair(method, type), std::pair(-1, 1));
    std::string_view methodName, className;
    EXPECT_TRUE(table.TryFindMethodNames(methodName, className, 1, 1));
    EXPECT_EQ(className, "Lamp");
    EXPECT_EQ(methodName, "SyncLit");
    // Each pair breaks one bound: a method past the end of Door, a negative method, a class past
    // the end and a negative class.
    for (const auto& [methodID, classID] : {std::pair(1, 0), {-1, 0}, {0, 2}, {0, -1}}) {
        EXPECT_FALSE(table.TryFindMethodNames(methodName, className, methodID, classID));
        // The names still held a result from the successful search, so a failed one has to clear
        // them and not just answer false.
        EXPECT_TRUE(className.empty() && methodName.empty());
    }
}

} // namespace
