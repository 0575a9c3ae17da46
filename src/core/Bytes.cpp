/*
 * Converts bytes to and from Base64 text with libsodium.
 */
#include "core/Bytes.h"

#include <sodium.h>

namespace core {

std::string ToBase64(ByteView bytes) {
    // The length includes a terminating zero: 3 bytes need 5 characters, of which 4 remain.
    std::string text(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_ORIGINAL), '\0');
    sodium_bin2base64(text.data(), text.size(), bytes.data(), bytes.size(), sodium_base64_VARIANT_ORIGINAL);
    text.pop_back(); // The terminating zero.
    return text;
}

std::optional<Bytes> FromBase64(std::string_view text) {
    if (text.empty()) return Bytes{};
    // Decoding never yields more bytes than there are characters, so this is room enough until the
    // resize.
    Bytes bytes(text.size());
    std::size_t length = 0;
    if (sodium_base642bin(bytes.data(), bytes.size(), text.data(), text.size(), " \t\r\n", &length, nullptr,
                          sodium_base64_VARIANT_ORIGINAL) != 0)
        return std::nullopt;
    bytes.resize(length);
    return bytes;
}

} // namespace core
