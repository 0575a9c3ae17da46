/*
 * Reads and writes colours as hexadecimal text, 8 bits to a channel.
 */
#include "core/Color.h"

#include "core/Math.h"

#include <fmt/core.h>

#include <charconv>
#include <cstdint>

namespace core {

std::optional<Color> Color::Parse(std::string_view text) {
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    std::uint32_t value = 0;
    const char* end = text.data() + text.size();
    // Parsing stops at the first character that is no hex digit, short of `end`.
    if (std::from_chars(text.data() + 1, end, value, 16).ptr != end) return std::nullopt;
    // Opaque unless alpha is given: "#FF8000" becomes 0xFF8000FF, so both lengths share the shifts
    // below.
    if (text.size() == 7) value = value << 8 | 0xFF;
    const auto channel = [&](int shift) { return static_cast<float>(value >> shift & 0xFF) / 255; };
    return Color{channel(24), channel(16), channel(8), channel(0)};
}

std::string Color::ToHex() const {
    const auto byte = [](float channel) { return RoundToInt(Clamp01(channel) * 255); };
    return fmt::format("#{:02X}{:02X}{:02X}{:02X}", byte(R), byte(G), byte(B), byte(A));
}

} // namespace core
