/*
 * Reads values from a byte view through a single cursor. Reads go through Take, which checks the
 * length before it moves the cursor, so a failed Take consumes nothing. A read in several parts is
 * not rolled back: when a text is cut short, its count is already consumed. The TryGet methods
 * test the length first and report false instead of throwing.
 */
#include "protocol/NetDataReader.h"

#include "core/Log.h"
#include "core/Text.h"

#include <algorithm>
#include <array>
#include <execinfo.h>

namespace protocol {
namespace {

/// The return addresses of the calling functions, for `addr2line`.
std::string CallStack() {
    std::array<void*, 16> frames{};
    const int depth = backtrace(frames.data(), static_cast<int>(frames.size()));
    std::string text = "at";
    for (int i = 0; i < depth; ++i) text += fmt::format(" {}", frames[static_cast<std::size_t>(i)]);
    return text;
}

} // namespace

core::ByteView NetDataReader::Take(std::size_t count) {
    // Comparing with what is left avoids the sum of position and count, which could wrap.
    if (count > AvailableBytes())
        throw ProtocolError(fmt::format("Need {} bytes but {} are left", count, AvailableBytes()));
    position += count;
    return data.subspan(position - count, count);
}

// Tests the sign first, since the cast would make a negative count huge. For lists it takes an
// item to need at least one byte: with 8 bytes left, 9 items throw here, while 5 four-byte items
// pass and fail at the third Take.
void NetDataReader::CheckCount(std::int64_t count) const {
    if (count < 0 || static_cast<std::size_t>(count) > AvailableBytes())
        throw ProtocolError(fmt::format("A count of {} with {} bytes left", count, AvailableBytes()));
}

// GetItemsInto calls CheckCount first, so a negative count gives a plain ProtocolError and not
// ListTooLong.
void NetDataReader::CheckItems(std::int64_t count) const {
    if (static_cast<std::uint64_t>(count) > mostItems)
        throw ListTooLong(fmt::format("A list of {} items, and {} at most", count, mostItems));
}

std::string NetDataReader::GetStringClamped() {
    return core::ToValidUtf8(core::ToText(Take(GetUShort())));
}

std::string NetDataReader::GetStringClampedASCII() {
    std::string text = core::ToText(Take(GetUShort()));
    // Works on bytes, so a two-byte character becomes two question marks and the length stays the
    // same.
    std::ranges::replace_if(
        text, [](unsigned char byte) { return byte > 127; }, '?');
    return text;
}

core::Bytes NetDataReader::GetBytesWithLength() {
    const std::int32_t length = GetInt();
    // This only logs; CheckCount below does the throwing. A negative length skips the log.
    if (length > 0 && static_cast<std::size_t>(length) > AvailableBytes())
        core::Log::Error("[NetDataReader] Not enough bytes readed {} need {}\n{}\n{}", AvailableBytes(), length,
                         CallStack(), core::ToBase64(data));
    CheckCount(length);
    const core::ByteView bytes = Take(static_cast<std::size_t>(length));
    return {bytes.begin(), bytes.end()};
}

std::vector<std::int8_t> NetDataReader::GetSBytesWithLength() {
    const std::int32_t length = GetInt();
    CheckCount(length);
    const core::ByteView bytes = Take(static_cast<std::size_t>(length));
    return {bytes.begin(), bytes.end()};
}

void NetDataReader::GetBytes(std::span<std::uint8_t> destination, std::size_t count) {
    if (count > destination.size()) throw ProtocolError("The destination is too short");
    std::ranges::copy(Take(count), destination.begin());
}

bool NetDataReader::TryGetByte(std::uint8_t& value) {
    const bool available = AvailableBytes() > 0;
    value = available ? GetByte() : 0;
    return available;
}

bool NetDataReader::TryGetBool(bool& value) {
    const bool available = AvailableBytes() > 0;
    value = available && GetBool();
    return available;
}

bool NetDataReader::TryGetUInt(std::uint32_t& value, bool setPositionBack) {
    const bool available = AvailableBytes() >= sizeof value;
    value = available ? GetUInt() : 0;
    // Stepping back turns the read into a peek, so the next read starts at the same four bytes.
    if (available && setPositionBack) position -= sizeof value;
    return available;
}

} // namespace protocol
