/*
 * Turns a stored object graph into a DataContainer in two stages. First the records are read in
 * stream order into a table keyed by object ID; then the container is put together by following
 * IDs from the root. The stages stay apart because a reference can name an object that comes later
 * in the stream. A failed check throws and ends the whole read, so a partly filled container is
 * never returned. A GraphReader consumes its input, so each call makes a new one.
 */
#include "game/profile/OlderContainer.h"

#include "protocol/NetDataReader.h"

#include <map>

namespace game {
namespace {

// Values without a name here still reach ReadObject, whose default case refuses them. The same
// happens to a run of nulls outside an array.
enum class RecordType : std::uint8_t {
    Header = 0,
    ClassWithId = 1,
    ClassWithMembersAndTypes = 5,
    String = 6,
    Array = 7,
    Reference = 9,
    Null = 10,
    End = 11,
    Library = 12,
    FewNulls = 13,
    ManyNulls = 14,
    PrimitiveArray = 15,
};

// The order gives the values that the stream stores, and ReadTypeDetails relies on PrimitiveArray
// being the last.
enum class MemberType : std::uint8_t {
    Primitive,
    String,
    Object,
    SystemClass,
    Class,
    ObjectArray,
    StringArray,
    PrimitiveArray
};

constexpr std::uint8_t ByteType = 2;
constexpr std::uint8_t Int64Type = 9;
/// No object has this ID.
constexpr std::int32_t NullID = 0;
// Reading is recursive, so this bounds the stack that an input can use. A container with
// everything nested in place needs depth 3: container 0, array 1, entry 2, its text or bytes 3.
constexpr int MaxDepth = 8;
constexpr std::int32_t MaxElements = 4096;

void Require(bool condition, std::string_view what) {
    if (!condition) throw std::runtime_error(fmt::format("the older container form is damaged: {}", what));
}

// Kept after its first use, because later instances of the class name the layout instead of
// repeating it.
struct ClassLayout {
    std::string Name;
    /// Each member's name, and whether it is a number stored in place.
    std::vector<std::pair<std::string, bool>> Members;
};

/// An instance, a text, a byte array or an array of objects.
struct GraphObject {
    /// The class's name, or one of the three below.
    std::string Kind;
    // Kind decides which of these three is filled. Members and Elements hold object IDs, since the
    // object meant may not have been read yet.
    Bytes Data;
    std::map<std::string, std::int32_t> Members;
    std::vector<std::int32_t> Elements;
};

// The parentheses keep these apart from class names, of which ReadLayout lets only two through.
const std::string TextKind = "(text)";
const std::string BytesKind = "(bytes)";
const std::string ArrayKind = "(array)";

class GraphReader {
public:
    explicit GraphReader(ByteView bytes) : reader(bytes) {}

    DataContainer Read() {
        // The header's type byte is passed over here; IsOlderContainer is what looks at it.
        reader.GetByte();
        const std::int32_t rootID = reader.GetInt();
        reader.GetInt(); // The ID of a header list, which a container never has.
        // The major version is read first and the minor second; && fixes that order.
        Require(reader.GetInt() == 1 && reader.GetInt() == 0, "unknown version");
        for (RecordType type; (type = NextType()) != RecordType::End;) ReadRecord(type, 0);
        return ContainerAt(rootID);
    }

private:
    // Library records hold no object, so they are skipped wherever a record may begin, and callers
    // never see one.
    RecordType NextType() {
        RecordType type;
        while ((type = static_cast<RecordType>(reader.GetByte())) == RecordType::Library) {
            reader.GetInt();
            ReadText();
        }
        return type;
    }

    Bytes ReadBytes(std::int64_t count) {
        // Checked before the buffer is made, so a false length cannot ask for more memory than
        // there is input left. The sign is tested first, which keeps the cast correct.
        Require(count >= 0 && static_cast<std::uint64_t>(count) <= reader.AvailableBytes(), "a length beyond its end");
        Bytes bytes(static_cast<std::size_t>(count));
        reader.GetBytes(bytes, bytes.size());
        return bytes;
    }

    /// The length comes first, seven bits in each byte.
    std::string ReadText() {
        std::int64_t length = 0;
        for (int shift = 0;; shift += 7) {
            // At most five bytes are taken. The bytes AC 02 give 44 + (2 << 7) = 300. Five full
            // bytes exceed 32 bits, hence the 64-bit sum, which ReadBytes then checks.
            Require(shift <= 28, "an overlong length");
            const std::uint8_t byte = reader.GetByte();
            length |= static_cast<std::int64_t>(byte & 0x7F) << shift;
            if (byte < 0x80) return ToText(ReadBytes(length));
        }
    }

    /// Reads what follows a member's type. True for a number stored in place.
    bool ReadTypeDetails(MemberType type) {
        // Each type has its own trailing details, and these must be consumed exactly or the next
        // read starts in the wrong place. Class names and library IDs are read only to get past
        // them.
        Require(type <= MemberType::PrimitiveArray, "an unknown member type");
        if (type == MemberType::Primitive) Require(reader.GetByte() == Int64Type, "a number of another size");
        if (type == MemberType::PrimitiveArray) Require(reader.GetByte() == ByteType, "an array of other numbers");
        if (type == MemberType::SystemClass || type == MemberType::Class) ReadText();
        if (type == MemberType::Class) reader.GetInt();
        return type == MemberType::Primitive;
    }

    ClassLayout ReadLayout() {
        const std::string fullName = ReadText();
        // Drops the namespace and any outer class: "A.B+DataNamed" becomes "DataNamed". With no
        // separator, npos + 1 is 0 and the whole name stays.
        ClassLayout layout{fullName.substr(fullName.find_last_of(".+") + 1), {}};
        Require(layout.Name == "DataContainer" || layout.Name == "DataNamed", "a class of another kind");
        for (std::int32_t left = reader.GetInt(); left > 0; --left) layout.Members.emplace_back(ReadText(), false);
        // The stream gives all names, then all type bytes, then the details of each type, so the
        // members are completed in separate passes.
        const Bytes types = ReadBytes(std::ssize(layout.Members));
        for (std::size_t i = 0; i < types.size(); ++i)
            layout.Members[i].second = ReadTypeDetails(static_cast<MemberType>(types[i]));
        reader.GetInt(); // The library's ID.
        return layout;
    }

    // The layout is taken by value, because a nested record can assign to layouts while this loop
    // is running. Numbers are read and dropped, as the container needs none of them.
    GraphObject ReadInstance(ClassLayout layout, int depth) {
        GraphObject object{layout.Name};
        for (const auto& [name, isNumber] : layout.Members) {
            if (isNumber)
                reader.GetLong();
            else
                object.Members[name] = ReadRecord(NextType(), depth + 1);
        }
        return object;
    }

    GraphObject ReadArray(int depth) {
        // Only the plain kind of array with one dimension is accepted, so a single length follows.
        Require(reader.GetByte() == 0 && reader.GetInt() == 1, "an array of another shape");
        const std::int32_t length = reader.GetInt();
        Require(length <= MaxElements, "too many entries");
        Require(!ReadTypeDetails(static_cast<MemberType>(reader.GetByte())), "an array of numbers");
        GraphObject array{ArrayKind};
        // Counts entries, including nulls, and not records. With length 4, one text and then a run
        // of 3 nulls move it from 0 to 1 to 4, and Elements holds one ID. It is 64 bits wide
        // because a run's 32-bit count could overflow a smaller sum.
        for (std::int64_t read = 0; read < length;) {
            const RecordType type = NextType();
            if (type == RecordType::FewNulls || type == RecordType::ManyNulls) {
                read += type == RecordType::FewNulls ? reader.GetByte() : reader.GetUInt();
                continue;
            }
            array.Elements.push_back(ReadRecord(type, depth + 1));
            ++read;
        }
        return array;
    }

    GraphObject ReadObject(RecordType type, std::int32_t id, int depth) {
        switch (type) {
        case RecordType::String: return {TextKind, ToBytes(ReadText())};
        case RecordType::Array: return ReadArray(depth);
        // The layout is stored under this object's ID before the members are read, so an instance
        // nested inside can already refer to it.
        case RecordType::ClassWithMembersAndTypes: return ReadInstance(layouts[id] = ReadLayout(), depth);
        case RecordType::ClassWithId: {
            // This number is the ID of the earlier object that brought the layout, not a separate
            // class number.
            const auto layout = layouts.find(reader.GetInt());
            Require(layout != layouts.end(), "an unknown class");
            return ReadInstance(layout->second, depth);
        }
        default: {
            Require(type == RecordType::PrimitiveArray, "a record of another kind");
            const std::int32_t length = reader.GetInt();
            Require(reader.GetByte() == ByteType, "an array of other numbers");
            return {BytesKind, ReadBytes(length)};
        }
        }
    }

    /// Returns the ID of the object that the record holds or refers to.
    std::int32_t ReadRecord(RecordType type, int depth) {
        Require(depth <= MaxDepth, "nested too deeply");
        // A null record carries no ID, so this must come before the read below.
        if (type == RecordType::Null) return NullID;
        const std::int32_t id = reader.GetInt();
        // A reference adds nothing to the table, and its target is looked up only in ContainerAt,
        // when all records are in.
        if (type != RecordType::Reference) objects[id] = ReadObject(type, id, depth);
        return id;
    }

    const GraphObject& At(std::int32_t id, const std::string& kind) const {
        // Stands for every null, so a missing text or block reads as empty without a test by the
        // caller.
        static const GraphObject null;
        if (id == NullID) return null;
        const auto found = objects.find(id);
        Require(found != objects.end() && found->second.Kind == kind, "expected " + kind);
        return found->second;
    }

    // A member that the class did not have is treated like one that is null.
    const GraphObject& Member(const GraphObject& object, const std::string& name, const std::string& kind) const {
        const auto member = object.Members.find(name);
        return At(member == object.Members.end() ? NullID : member->second, kind);
    }

    DataContainer ContainerAt(std::int32_t id) const {
        Require(id != NullID, "no root");
        std::vector<DataNamed> entries;
        std::size_t total = 0;
        // The list belongs to objects or to the shared empty object, so it outlives the temporary
        // names in this expression.
        for (std::int32_t entryID : Member(At(id, "DataContainer"), "SavedData", ArrayKind).Elements) {
            if (entryID == NullID) continue;
            const GraphObject& entry = At(entryID, "DataNamed");
            entries.push_back({ToText(Member(entry, "Token", TextKind).Data), Member(entry, "Data", BytesKind).Data});
            // Entries can share one block, and so multiply a small file.
            total += entries.back().Token.size() + entries.back().Data.size();
            Require(total <= MaxTotalBytes, "too much data");
        }
        return {std::move(entries)};
    }

    // 64 MiB, counted over tokens and data together. Without it, 4096 entries that refer to one
    // block of 1 MiB would grow to 4 GiB.
    static constexpr std::size_t MaxTotalBytes = 64 << 20;

    protocol::NetDataReader reader;
    std::map<std::int32_t, ClassLayout> layouts;
    std::map<std::int32_t, GraphObject> objects;
};

} // namespace

// Looks at the first byte alone, so true does not mean that ReadOlderContainer will succeed.
bool IsOlderContainer(ByteView bytes) {
    return !bytes.empty() && static_cast<RecordType>(bytes.front()) == RecordType::Header;
}

DataContainer ReadOlderContainer(ByteView bytes) {
    return GraphReader(bytes).Read();
}

} // namespace game
