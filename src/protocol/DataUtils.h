#pragma once

#include "protocol/NetDataWriter.h"

/// Compression and scrambling. Any thread may call these.
namespace protocol::DataUtils {

/// No honest body comes near this size; a stream that unpacks to more counts as damaged.
constexpr std::size_t MaxDecompressedSize = 16 * 1024 * 1024;

/// A copy with every byte XORed with all bytes of `key`. This hides nothing from someone who looks.
NetDataWriter EncryptData(core::ByteView data, core::ByteView key, int protocol);

/// Undoes `EncryptData` in place. Both throw `ProtocolError` for a protocol other than 1.
void DecryptData(std::span<std::uint8_t> data, core::ByteView key, int protocol);

/// The gzip stream of `data`.
core::Bytes Compress(core::ByteView data);

/// What a gzip stream holds; for a damaged one, a log line and `data` itself.
core::Bytes Decompress(core::ByteView data);

} // namespace protocol::DataUtils
