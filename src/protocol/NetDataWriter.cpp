/*
 * Appends values to one buffer in the layout that NetDataReader reads back. Numbers, texts and
 * blocks end up in the Put for raw bytes, with any count or length written just before its
 * content. The FastBitConverter functions stand apart: they overwrite four bytes of an existing
 * buffer and do not grow it.
 */
#include "protocol/NetDataWriter.h"

#include "core/Text.h"

#include <cstring>
#include <stdexcept>

namespace protocol {
namespace {

constexpr std::size_t MaxTextBytes = 0xFFFF;

bool ContinuesCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

template <class T>
core::ByteView AsBytes(const T& range) {
    return {reinterpret_cast<const std::uint8_t*>(range.data()), range.size()};
}

} // namespace

NetDataWriter NetDataWriter::FromBytes(core::ByteView bytes) {
    NetDataWriter writer;
    writer.Put(bytes);
    return writer;
}

void NetDataWriter::Put(core::ByteView bytes) {
    data.insert(data.end(), bytes.begin(), bytes.end());
}

void NetDataWriter::PutClamped(std::string_view text) {
    // The byte at the cut is the first one left out; while it continues a character, the cut moves
    // back. After 65,534 ASCII bytes, a three-byte character would be split at 65,535, so the
    // length becomes 65,534.
    std::size_t length = std::min(text.size(), MaxTextBytes);
    while (length > 0 && length < text.size() && ContinuesCharacter(text[length])) --length;
    Put(static_cast<std::uint16_t>(length));
    Put(AsBytes(text.substr(0, length)));
}

void NetDataWriter::PutClampedASCII(std::string_view text) {
    std::string ascii;
    for (char32_t character : core::ToCodePoints(text)) ascii += character > 127 ? '?' : static_cast<char>(character);
    PutClamped(ascii);
}

void NetDataWriter::PutBytesWithLength(core::ByteView bytes) {
    Put(static_cast<std::int32_t>(bytes.size()));
    Put(bytes);
}

void NetDataWriter::PutSBytesWithLength(std::span<const std::int8_t> bytes) {
    PutBytesWithLength(AsBytes(bytes));
}

void FastBitConverter::GetBytes(core::Bytes& bytes, std::size_t start, std::uint32_t value) {
    // The first test keeps the subtraction from wrapping. In a 10-byte buffer, start 6 fits and
    // start 7 throws.
    if (start > bytes.size() || bytes.size() - start < sizeof value) throw std::out_of_range("No room for 4 bytes");
    std::memcpy(bytes.data() + start, &value, sizeof value);
}

void FastBitConverter::GetBytes(core::Bytes& bytes, std::size_t start, std::int32_t value) {
    GetBytes(bytes, start, static_cast<std::uint32_t>(value));
}

} // namespace protocol
