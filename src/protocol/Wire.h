#pragma once

#include "protocol/NetDataReader.h"
#include "protocol/NetDataWriter.h"

#include <initializer_list>

// A record lists its fields once, for both directions:
//
//     static void Fields(auto& wire, auto& self) {
//         wire(self.ViewID, self.HasName);
//         if (self.HasName) wire(self.Name);
//     }
//
// A field's type decides its form. A record whose two directions differ has `Serialize` and `Deserialize` instead.
namespace protocol {

/// A type that writes and reads itself.
template <class T>
concept INetSerializable = requires(T record, NetDataWriter writer, NetDataReader reader) {
    record.Serialize(writer);
    record.Deserialize(reader);
};

/// Specialise this to list the fields of a type that is not ours to change.
template <class T>
struct WireForm {
    static void Fields(auto& wire, auto& self) { T::Fields(wire, self); }
};

/// The writing side of a `Fields` list.
class WireWriter {
public:
    static constexpr bool IsReading = false;

    explicit WireWriter(NetDataWriter& writer) : writer(writer) {}

    /// Fields in their usual forms: bytes with a 32-bit length, any other list with a 16-bit count.
    template <class... T>
    void operator()(const T&... fields) {
        (Field(fields), ...);
    }

    void Ascii(const std::string& text) { writer.PutClampedASCII(text); }

    /// A list with a 32-bit count.
    template <class T>
    void LongList(const std::vector<T>& items) {
        writer.Put(static_cast<std::int32_t>(items.size()));
        for (const T& item : items) Field(item);
    }

    /// Up to eight bools in one byte, lowest bit first.
    template <class... Bools>
    void Flags(const Bools&... flags) {
        int bit = 0;
        int byte = 0;
        ((byte |= (flags ? 1 : 0) << bit++), ...);
        writer.Put(static_cast<std::uint8_t>(byte));
    }

    /// Whether an optional tail of at least that size is there: a writer always writes it.
    bool HasTail(std::size_t) const { return true; }

private:
    void Field(const std::string& text) { writer.PutClamped(text); }
    void Field(const core::Bytes& bytes) { writer.PutBytesWithLength(bytes); }
    void Field(const std::vector<std::int8_t>& bytes) { writer.PutSBytesWithLength(bytes); }

    template <class T>
    void Field(const std::vector<T>& items) {
        writer.PutArray(items, [this](const T& item) { Field(item); });
    }

    template <class T>
    void Field(const T& value) {
        if constexpr (std::is_arithmetic_v<T>)
            writer.Put(value);
        else if constexpr (std::is_enum_v<T>)
            writer.Put(static_cast<std::underlying_type_t<T>>(value));
        else if constexpr (INetSerializable<T>)
            value.Serialize(writer);
        else
            WireForm<T>::Fields(*this, value);
    }

    NetDataWriter& writer;
};

/// The reading side of a `Fields` list; see `WireWriter`.
class WireReader {
public:
    static constexpr bool IsReading = true;

    explicit WireReader(NetDataReader& reader) : reader(reader) {}

    template <class... T>
    void operator()(T&... fields) {
        (Field(fields), ...);
    }

    void Ascii(std::string& text) { text = reader.GetStringClampedASCII(); }

    template <class T>
    void LongList(std::vector<T>& items) {
        Items(items, reader.GetInt());
    }

    template <class... Bools>
    void Flags(Bools&... flags) {
        int bit = 0;
        const int byte = reader.GetByte();
        ((flags = (byte >> bit++ & 1) != 0), ...);
    }

    bool HasTail(std::size_t size) const { return reader.AvailableBytes() >= size; }

private:
    void Field(std::string& text) { text = reader.GetStringClamped(); }
    void Field(core::Bytes& bytes) { bytes = reader.GetBytesWithLength(); }
    void Field(std::vector<std::int8_t>& bytes) { bytes = reader.GetSBytesWithLength(); }

    template <class T>
    void Field(std::vector<T>& items) {
        Items(items, reader.GetUShort());
    }

    template <class T>
    void Field(T& value) {
        if constexpr (std::is_arithmetic_v<T>)
            value = reader.Get<T>();
        else if constexpr (std::is_enum_v<T>)
            value = static_cast<T>(reader.Get<std::underlying_type_t<T>>());
        else if constexpr (INetSerializable<T>)
            value.Deserialize(reader);
        else
            WireForm<T>::Fields(*this, value);
    }

    /// Each item starts from its defaults; the list keeps its room.
    template <class T>
    void Items(std::vector<T>& items, std::int64_t count) {
        reader.GetItemsInto(items, count, [this] {
            T item{};
            Field(item);
            return item;
        });
    }

    NetDataReader& reader;
};

/// Appends a record, or any value that a record may hold.
template <class T>
void Serialize(NetDataWriter& writer, const T& record) {
    WireWriter wire(writer);
    wire(record);
}

/// Reads one; throws `ProtocolError` when the bytes do not hold it.
template <class T>
T Deserialize(NetDataReader& reader) {
    T record{};
    WireReader wire(reader);
    wire(record);
    return record;
}

template <class T>
inline constexpr bool IsList = false;
template <class T>
inline constexpr bool IsList<std::vector<T>> = true;

/// Reads one over `record`, as `Deserialize` would, keeping the room of a list for its new items.
template <class T>
void DeserializeInto(NetDataReader& reader, T& record) {
    if constexpr (IsList<T>) {
        WireReader wire(reader);
        wire(record);
    } else {
        record = Deserialize<T>(reader);
    }
}

} // namespace protocol
