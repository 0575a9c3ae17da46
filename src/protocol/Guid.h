#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace protocol {

/// A 128-bit identifier; all zero by default.
struct Guid {
    std::array<std::uint8_t, 16> Value{};

    /// A random one.
    static Guid New();

    /// Reads 32 digits: bare, hyphenated, hyphenated in braces or brackets, or as a list of "0x" numbers.
    /// Throws `ProtocolError` for any other text.
    static Guid Parse(std::string_view text);

    /// The hyphenated lower-case form.
    std::string ToString() const;

    bool IsEmpty() const { return *this == Guid{}; }
    auto operator<=>(const Guid&) const = default;
};

} // namespace protocol
