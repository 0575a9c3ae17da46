/*
 * Computes the checksum a byte at a time from a table that is built at compile time.
 */
#include "transport/Crc32c.h"

#include <array>

namespace transport {
namespace {

constexpr std::uint32_t ReflectedPolynomial = 0x82F63B78;

constexpr auto Table = [] {
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t byte = 0; byte < table.size(); ++byte) {
        std::uint32_t crc = byte;
        // Each step shifts out the lowest bit and applies the polynomial if that bit was set.
        for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (crc & 1 ? ReflectedPolynomial : 0);
        table[byte] = crc;
    }
    return table;
}();

} // namespace

std::uint32_t Crc32c(core::ByteView bytes, std::uint32_t before) {
    // Undoes the final inversion of the previous part, so `Crc32c(b, Crc32c(a))` equals the
    // checksum of a followed by b.
    std::uint32_t crc = ~before;
    for (std::uint8_t byte : bytes) crc = Table[(crc ^ byte) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

} // namespace transport
