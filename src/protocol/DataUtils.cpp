/*
 * Packs and unpacks gzip data with zlib, and scrambles bytes with a mask folded from a key.
 * Compress and Decompress share one pair of zlib streams per thread, so they need no lock, and
 * each use resets its stream first.
 */
#include "protocol/DataUtils.h"

#include "core/Log.h"
#include "protocol/NetworkUtils.h"

#define ZLIB_CONST
#include <zlib.h>

#include <array>
#include <numeric>

namespace protocol::DataUtils {
namespace {

// Adding 16 to the window bits makes zlib write and expect a gzip header and trailer instead of
// its own.
constexpr int GzipWindowBits = MAX_WBITS + 16;

// Every frame resets the compressor, which clears a hash table whose size follows this level.
constexpr int MemoryLevel = 4;

/// Setting a stream up costs far more than packing a frame, so each thread keeps one of each kind.
class Gzip {
public:
    Gzip() {
        if (deflateInit2(&packer, Z_DEFAULT_COMPRESSION, Z_DEFLATED, GzipWindowBits, MemoryLevel, Z_DEFAULT_STRATEGY) !=
                Z_OK ||
            inflateInit2(&unpacker, GzipWindowBits) != Z_OK)
            throw std::bad_alloc();
    }
    ~Gzip() {
        deflateEnd(&packer);
        inflateEnd(&unpacker);
    }
    Gzip(const Gzip&) = delete;
    Gzip& operator=(const Gzip&) = delete;

    static Gzip& OfThisThread() {
        thread_local Gzip gzip;
        return gzip;
    }

    core::Bytes Pack(core::ByteView data) {
        deflateReset(&packer);
        // deflateBound gives the largest size the result can have, so one call with Z_FINISH
        // reaches the end of the stream. The buffer is then cut to what was written.
        core::Bytes packed(deflateBound(&packer, data.size()));
        packer.next_in = data.data();
        packer.avail_in = static_cast<uInt>(data.size());
        packer.next_out = packed.data();
        packer.avail_out = static_cast<uInt>(packed.size());
        if (deflate(&packer, Z_FINISH) != Z_STREAM_END) throw ProtocolError("Compression failed");
        packed.resize(packer.total_out);
        return packed;
    }

    core::Bytes Unpack(core::ByteView data) {
        // Also clears what an earlier call left behind when it threw halfway through a stream.
        inflateReset(&unpacker);
        unpacker.next_in = data.data();
        unpacker.avail_in = static_cast<uInt>(data.size());
        core::Bytes unpacked;
        std::array<std::uint8_t, 4096> chunk;
        for (int result = Z_OK; result != Z_STREAM_END;) {
            unpacker.next_out = chunk.data();
            unpacker.avail_out = chunk.size();
            result = inflate(&unpacker, Z_NO_FLUSH);
            // A stream that is cut short ends here too: once inflate can make no progress it
            // returns Z_BUF_ERROR, so the loop cannot spin.
            if (result != Z_OK && result != Z_STREAM_END) throw ProtocolError(zError(result));
            // Tested for each chunk before it is appended, so a small input that expands
            // enormously is stopped early. Exactly 16 MiB still passes.
            if (unpacker.total_out > MaxDecompressedSize) throw ProtocolError("too large");
            unpacked.insert(unpacked.end(), chunk.data(), unpacker.next_out);
        }
        return unpacked;
    }

private:
    z_stream packer{};
    z_stream unpacker{};
};

} // namespace

NetDataWriter EncryptData(core::ByteView data, core::ByteView key, int protocol) {
    core::Bytes copy(data.begin(), data.end());
    // XOR with the same mask is its own inverse, so one routine serves both directions.
    DecryptData(copy, key, protocol);
    return NetDataWriter::FromBytes(copy);
}

void DecryptData(std::span<std::uint8_t> data, core::ByteView key, int protocol) {
    if (protocol != NetworkUtils::EncryptionProtocol) throw ProtocolError("Not supported protocol");
    // Key bytes 0x12 and 0x34 fold to 0x26, which turns 0x41 into 0x67 and, applied again, back
    // into 0x41.
    const auto mask = std::accumulate(key.begin(), key.end(), std::uint8_t{0}, std::bit_xor<std::uint8_t>());
    for (std::uint8_t& byte : data) byte ^= mask;
}

core::Bytes Compress(core::ByteView data) {
    return Gzip::OfThisThread().Pack(data);
}

core::Bytes Decompress(core::ByteView data) {
    try {
        return Gzip::OfThisThread().Unpack(data);
    } catch (const ProtocolError& error) {
        core::Log::Info("[DataUtils] Decompress failed: {}", error.what());
        // The caller gets the input back unchanged and learns of the failure only from the log.
        // Exceptions other than ProtocolError pass through.
        return {data.begin(), data.end()};
    }
}

} // namespace protocol::DataUtils
