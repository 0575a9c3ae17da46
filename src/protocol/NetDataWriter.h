#pragma once

#include "core/Bytes.h"

#include <bit>
#include <stdexcept>
#include <type_traits>

namespace protocol {

static_assert(std::endian::native == std::endian::little, "Numbers are copied to and from the wire as they lie");

/// Appends little-endian values to a growing buffer.
class NetDataWriter {
public:
    static constexpr std::size_t InitialSize = 64;
    static constexpr std::size_t MaxArrayItems = 0xFFFF;

    NetDataWriter() { data.reserve(InitialSize); }

    /// A writer that holds a copy of `bytes` and stands at their end.
    static NetDataWriter FromBytes(core::ByteView bytes);

    /// A number, bool or UTF-16 unit, in the width of its type.
    template <class T>
    requires std::is_arithmetic_v<T>
    void Put(T value) { Put(core::ByteView(reinterpret_cast<const std::uint8_t*>(&value), sizeof value)); }

    /// Raw bytes with no length in front.
    void Put(core::ByteView bytes);

    /// A 16-bit byte count and the UTF-8 text, cut between characters when it is too long for the count.
    void PutClamped(std::string_view text);

    /// The same with a question mark for each character above 127.
    void PutClampedASCII(std::string_view text);

    /// A 32-bit length and the bytes.
    void PutBytesWithLength(core::ByteView bytes);
    void PutSBytesWithLength(std::span<const std::int8_t> bytes);

    /// A 16-bit count and that many numbers or texts.
    template <class T>
    void PutArray(const std::vector<T>& items) {
        if constexpr (std::is_same_v<T, std::string>)
            PutArray(items, [this](const T& item) { PutClamped(item); });
        else
            PutArray(items, [this](T item) { Put(item); });
    }

    /// A 16-bit count and that many items, each written by `put`. Throws `std::length_error` for more items than the
    /// count can say, and writes nothing then: a wrapped count would be read as another, shorter list.
    template <class T, class PutItem>
    void PutArray(const std::vector<T>& items, PutItem put) {
        if (items.size() > MaxArrayItems) throw std::length_error("too many items for a 16-bit count");
        Put(static_cast<std::uint16_t>(items.size()));
        for (const T& item : items) put(item);
    }

    /// The bytes written so far, valid until the next write.
    core::ByteView Data() const { return data; }
    core::Bytes CopyData() const { return data; }

private:
    core::Bytes data;
};

namespace FastBitConverter {

/// Stores `value` little-endian at `start`; throws `std::out_of_range` when it does not fit.
void GetBytes(core::Bytes& bytes, std::size_t start, std::uint32_t value);
void GetBytes(core::Bytes& bytes, std::size_t start, std::int32_t value);

} // namespace FastBitConverter
} // namespace protocol
