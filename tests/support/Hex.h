#pragma once

#include "core/Bytes.h"

namespace support {

/// The bytes of "01 00 'abc' FF": pairs of digits, and texts in single quotes. Blanks are skipped.
inline core::Bytes Hex(std::string_view text) {
    core::Bytes bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\'')
            while (text[++i] != '\'') bytes.push_back(static_cast<std::uint8_t>(text[i]));
        else if (text[i] != ' ')
            bytes.push_back(static_cast<std::uint8_t>(std::stoi(std::string(text.substr(i++, 2)), nullptr, 16)));
    }
    return bytes;
}

} // namespace support
