/*
 * Builds and opens the frames that carry packets. WriteData packs a body into a plain frame. For
 * incoming data, ReadEncryptedHead yields plain bytes that still begin with the head, so ReadData
 * can check that head again and unpack the body.
 */
#include "protocol/NetworkUtils.h"

#include "core/Log.h"
#include "protocol/DataUtils.h"

namespace protocol::NetworkUtils {
namespace {

/// A gzip stream's own head and trailer: a body no longer than this cannot gain.
constexpr std::size_t GzipOverhead = 18;

} // namespace

NetDataWriter WriteData(ClientPacketType type, core::ByteView body) {
    const core::Bytes packed = body.size() > GzipOverhead ? DataUtils::Compress(body) : core::Bytes();
    // The flag must match the bytes sent: a body that does not shrink goes out as it is, with the
    // flag false.
    const bool compressed = !packed.empty() && packed.size() < body.size();
    NetDataWriter frame;
    frame.Put(HeadNumber);
    Serialize(frame, type);
    frame.Put(compressed);
    frame.PutBytesWithLength(compressed ? packed : body);
    return frame;
}

bool ReadData(NetDataReader& reader, std::uint32_t expectedHead, NetDataReader& body, ClientPacketType& type) {
    // Reset first, so a wrong head leaves an empty body and None. If the frame breaks off later,
    // the type may already be set.
    body = {};
    type = ClientPacketType::None;
    try {
        const std::uint32_t head = reader.GetUInt();
        if (head != expectedHead) {
            core::Log::Info("[NetworkUtils] ReadData wrong head Expected{} got {}", expectedHead, head);
            return false;
        }
        type = Deserialize<ClientPacketType>(reader);
        const bool compressed = reader.GetBool();
        core::Bytes bytes = reader.GetBytesWithLength();
        // The body reader owns its bytes, so it does not depend on the frame's buffer.
        body = NetDataReader(compressed ? DataUtils::Decompress(bytes) : std::move(bytes));
        return true;
    } catch (const ProtocolError& error) {
        core::Log::Error("[NetworkUtils] ReadData {}", error.what());
        return false;
    }
}

bool ReadEncryptedHead(NetDataReader& reader, NetDataReader& plain, core::ByteView key, std::uint32_t expectedHead) {
    plain = {};
    std::uint32_t head = 0;
    if (!reader.TryGetUInt(head, true)) return false;

    // The copy takes the whole datagram, but the peek above reads at the cursor, so the reader
    // must still stand at the start. Decrypting the copy leaves the reader's data unchanged.
    core::Bytes copy(reader.UserData().begin(), reader.UserData().end());
    if (head == expectedHead) {
        core::Log::Warning("[NetworkUtils] Non encrypted packet readed! ");
    } else {
        DataUtils::DecryptData(copy, key, EncryptionProtocol);
        // Fewer than four bytes after decryption throws to the caller, whereas a wrong head only
        // returns false.
        if (!NetDataReader(copy).TryGetUInt(head, true)) throw ProtocolError("Encryption is broken somehow.");
        if (head != expectedHead) {
            core::Log::Warning("[NetworkUtils] Decryption not helped to read packet. ");
            return false;
        }
    }
    plain = NetDataReader(std::move(copy));
    return true;
}

} // namespace protocol::NetworkUtils
