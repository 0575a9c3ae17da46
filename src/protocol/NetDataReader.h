#pragma once

#include "core/Bytes.h"

#include <cstdint>
#include <cstring>
#include <stdexcept>
#include <type_traits>

namespace protocol {

/// Bytes that do not hold what was asked of them.
class ProtocolError : public std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A list longer than its reader allows: the message is too much, though not garbage.
class ListTooLong : public ProtocolError {
    using ProtocolError::ProtocolError;
};

/// Reads little-endian values. Every read is checked and throws `ProtocolError` rather than pass the end.
class NetDataReader {
public:
    NetDataReader() = default;

    /// Reads bytes that must outlive the reader.
    explicit NetDataReader(core::ByteView bytes) : data(bytes) {}

    /// Reads bytes that it keeps.
    explicit NetDataReader(core::Bytes&& bytes) : owned(std::move(bytes)), data(owned) {}

    NetDataReader(NetDataReader&&) = default;
    NetDataReader& operator=(NetDataReader&&) = default;

    /// Lists of more items than this throw `ListTooLong` before any item is read; byte blocks are no lists.
    void SetMostItems(std::size_t most) { mostItems = most; }

    /// What is left to read.
    core::ByteView Rest() const { return data.subspan(position); }

    /// All of the data, read or not.
    core::ByteView UserData() const { return data; }
    std::size_t UserDataSize() const { return data.size(); }
    std::size_t AvailableBytes() const { return data.size() - position; }

    /// A number, bool or UTF-16 unit, in the width of its type.
    template <class T>
    requires std::is_arithmetic_v<T> T Get() {
        if constexpr (std::is_same_v<T, bool>) {
            return Take(1)[0] != 0;
        } else {
            T value;
            std::memcpy(&value, Take(sizeof value).data(), sizeof value);
            return value;
        }
    }

    bool GetBool() { return Get<bool>(); }
    std::uint8_t GetByte() { return Get<std::uint8_t>(); }
    std::int8_t GetSByte() { return Get<std::int8_t>(); }
    std::int16_t GetShort() { return Get<std::int16_t>(); }
    std::uint16_t GetUShort() { return Get<std::uint16_t>(); }
    char16_t GetChar() { return Get<char16_t>(); }
    std::int32_t GetInt() { return Get<std::int32_t>(); }
    std::uint32_t GetUInt() { return Get<std::uint32_t>(); }
    std::int64_t GetLong() { return Get<std::int64_t>(); }
    std::uint64_t GetULong() { return Get<std::uint64_t>(); }
    float GetFloat() { return Get<float>(); }
    double GetDouble() { return Get<double>(); }

    /// A 16-bit byte count and the text; bad UTF-8 becomes U+FFFD.
    std::string GetStringClamped();

    /// The same with a question mark for each byte above 127.
    std::string GetStringClampedASCII();

    /// A 32-bit length and the bytes.
    core::Bytes GetBytesWithLength();
    std::vector<std::int8_t> GetSBytesWithLength();

    /// The next `count` raw bytes, copied to the start of `destination`, which must have room for them.
    void GetBytes(std::span<std::uint8_t> destination, std::size_t count);

    /// A 16-bit count and that many numbers or texts.
    template <class T>
    std::vector<T> GetArray() {
        if constexpr (std::is_same_v<T, std::string>)
            return GetItems<T>(GetUShort(), [this] { return GetStringClamped(); });
        else
            return GetItems<T>(GetUShort(), [this] { return Get<T>(); });
    }

    /// `count` items, each read by `get`. The list grows only as items are read, so a false count costs no memory.
    template <class T, class GetItem>
    std::vector<T> GetItems(std::int64_t count, GetItem get) {
        std::vector<T> items;
        GetItemsInto(items, count, get);
        return items;
    }

    /// The same over a list that is emptied first and keeps its room.
    template <class T, class GetItem>
    void GetItemsInto(std::vector<T>& items, std::int64_t count, GetItem get) {
        CheckCount(count);
        CheckItems(count);
        items.clear();
        while (count-- > 0) items.push_back(get());
    }

    std::vector<bool> GetBoolArray() { return GetArray<bool>(); }
    std::vector<std::int16_t> GetShortArray() { return GetArray<std::int16_t>(); }
    std::vector<std::uint16_t> GetUShortArray() { return GetArray<std::uint16_t>(); }
    std::vector<std::int32_t> GetIntArray() { return GetArray<std::int32_t>(); }
    std::vector<std::uint32_t> GetUIntArray() { return GetArray<std::uint32_t>(); }
    std::vector<std::int64_t> GetLongArray() { return GetArray<std::int64_t>(); }
    std::vector<std::uint64_t> GetULongArray() { return GetArray<std::uint64_t>(); }
    std::vector<float> GetFloatArray() { return GetArray<float>(); }
    std::vector<double> GetDoubleArray() { return GetArray<double>(); }
    std::vector<char16_t> GetCharArray() { return GetArray<char16_t>(); }
    std::vector<std::string> GetStringArray() { return GetArray<std::string>(); }

    /// Each gives zero, reads nothing and returns false when too few bytes are left.
    bool TryGetByte(std::uint8_t& value);
    bool TryGetBool(bool& value);
    bool TryGetUInt(std::uint32_t& value, bool setPositionBack);

private:
    core::ByteView Take(std::size_t count);
    void CheckCount(std::int64_t count) const;
    void CheckItems(std::int64_t count) const;

    core::Bytes owned;
    core::ByteView data;
    std::size_t position = 0;
    std::size_t mostItems = SIZE_MAX;
};

} // namespace protocol
