#pragma once

#include "core/Bytes.h"

namespace transport {

/// The CRC-32C of `bytes`, continuing from that of the bytes before them.
std::uint32_t Crc32c(core::ByteView bytes, std::uint32_t before = 0);

} // namespace transport
