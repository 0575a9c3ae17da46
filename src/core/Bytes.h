#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace core {

using Bytes = std::vector<std::uint8_t>;
using ByteView = std::span<const std::uint8_t>;

inline Bytes ToBytes(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

inline std::string ToText(ByteView bytes) {
    return std::string(bytes.begin(), bytes.end());
}

/// Standard Base64 with padding.
std::string ToBase64(ByteView bytes);

/// Nothing when the text is not standard Base64; white space is skipped.
std::optional<Bytes> FromBase64(std::string_view text);

} // namespace core
