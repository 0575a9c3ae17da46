/*
 * Pins down the frame around a message, its gzip compression, its scrambling and the key
 * agreement, mostly against fixed hex strings. The fixture's `Read` fills one shared reader and
 * one shared type, which a test inspects after the call, and the log recorder shows which refusals
 * left a line. One test runs shell commands, so `seq`, `gzip` and `base64` must be on the machine.
 */
#include "core/Log.h"
#include "protocol/DataUtils.h"
#include "protocol/KeyPair.h"
#include "protocol/NetworkUtils.h"
#include "protocol/packets/GamePackets.h"
#include "support/Hex.h"

#include <gtest/gtest.h>

namespace {

using namespace protocol;
using namespace protocol::NetworkUtils;
using core::Bytes;
using support::Hex;

struct Frames : testing::Test {
    bool Read(Bytes bytes) {
        NetDataReader frame(std::move(bytes));
        return ReadData(frame, HeadNumber, body, type);
    }
    Bytes Body() const { return {body.UserData().begin(), body.UserData().end()}; }

    core::LogRecorder log;
    NetDataReader body;
    ClientPacketType type{};
};

// The byte stays an `int` until it has been compared with EOF, so a 0xFF in binary output does not
// end the reading early. For a pipeline the shell reports the status of the last command, so a
// failure further left shows up in the output and not here.
Bytes OutputOf(const std::string& command) {
    Bytes output;
    FILE* pipe = popen(command.c_str(), "r");
    for (int byte; (byte = fgetc(pipe)) != EOF;) output.push_back(static_cast<std::uint8_t>(byte));
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}

TEST_F(Frames, AreCompressedOnlyWhenThatIsShorter) {
    // A frame is the four bytes of the head, one byte of type, one byte that tells whether the
    // body is compressed, four bytes of body length, low byte first, and the body. Here that is
    // type 4, not compressed, five bytes.
    EXPECT_EQ(WriteData(ClientPacketType::JoinRoomPacket, Hex("0102030405")).CopyData(),
              Hex("ABAAAAAA 04 00 05000000 0102030405"));
    EXPECT_EQ(WriteData(SceneIDPacket{4}).CopyData(), Hex("ABAAAAAA 1B 00 05000000 0A 04000000"));
    EXPECT_EQ(WriteData(RequestSceneIDPacket{}).CopyData(), Hex("ABAAAAAA 1B 00 01000000 0B"));

    // Gzip's header and trailer alone take 18 bytes, so the short runs of one repeated byte stay
    // plain and the longer ones shrink. Byte 5 is the compression flag; at equal length the body
    // stays plain.
    for (std::size_t length = 0; length < 60; ++length) {
        const Bytes plain(length, 7);
        const Bytes frame = WriteData(ClientPacketType::RoomFound, plain).CopyData();
        EXPECT_EQ(frame[5], DataUtils::Compress(plain).size() < length) << length;
        ASSERT_TRUE(Read(frame));
        EXPECT_EQ(Body(), plain);
    }
}

TEST_F(Frames, CompressionAgreesWithTheGzipProgram) {
    const Bytes text = OutputOf("seq 3000");
    EXPECT_EQ(DataUtils::Decompress(OutputOf("seq 3000 | gzip")), text);
    // Base64 keeps the binary stream free of characters that the shell would interpret on its
    // command line.
    EXPECT_EQ(OutputOf("echo " + core::ToBase64(DataUtils::Compress(text)) + " | base64 -d | gzip -d"), text);
}

TEST_F(Frames, DamagedOrHugeStreamsArePassedOnUnchanged) {
    Bytes cut = DataUtils::Compress(Bytes(100, 7));
    // The missing byte belongs to the gzip trailer, so a stream can hold all its data and still
    // count as damaged.
    cut.pop_back();
    for (const Bytes& stream : {Hex("010203"), cut, DataUtils::Compress(Bytes(DataUtils::MaxDecompressedSize + 1))})
        EXPECT_EQ(DataUtils::Decompress(stream), stream);
    EXPECT_EQ(log.Count("Decompress failed"), 3);
}

TEST_F(Frames, WrongHeadsAndShortFramesAreRefused) {
    EXPECT_FALSE(Read(Hex("ACAAAAAA 04 00 00000000")));
    // A wrong head stops the reading before the type is touched. In the second frame below the
    // head is right and the length is cut to one byte of four, so the type has been set although
    // the call fails.
    EXPECT_EQ(type, ClientPacketType::None);
    EXPECT_EQ(log.Count("[NetworkUtils] ReadData wrong head Expected2863311531 got 2863311532"), 1);
    EXPECT_FALSE(Read(Hex("ABAAAAAA 04 00 05")));
    EXPECT_EQ(type, ClientPacketType::JoinRoomPacket);
}

TEST_F(Frames, ScramblingFoldsTheKeyIntoOneByte) {
    // The key folds by exclusive or: 1 ^ 2 ^ 12 is 0x0F, and each byte is combined with that, so
    // AB becomes A4 and 00 becomes 0F.
    const Bytes key{1, 2, 12};
    EXPECT_EQ(DataUtils::EncryptData(Hex("ABAAAAAA 00"), key, 1).CopyData(), Hex("A4A5A5A5 0F"));
    EXPECT_THROW(DataUtils::EncryptData(key, key, 2), ProtocolError);

    const auto classify = [&](const char* hex) {
        NetDataReader datagram(Hex(hex));
        return ReadEncryptedHead(datagram, body, key, HeadNumber);
    };
    EXPECT_TRUE(classify("A4A5A5A5 0F"));
    EXPECT_EQ(Body(), Hex("ABAAAAAA 00"));
    // Three bytes cannot hold a head, and such a datagram is turned away without a log line.
    EXPECT_FALSE(classify("A4A5A5"));
    EXPECT_TRUE(log.Lines().empty());
    // A head that is already plain is accepted, but leaves a line in the log.
    EXPECT_TRUE(classify("ABAAAAAA 00"));
    EXPECT_EQ(log.Count("Non encrypted packet readed! "), 1);
    // Unscrambled, this head would be AA AB AB AB, so it matches neither as it came nor after
    // decryption.
    EXPECT_FALSE(classify("A5A4A4A4 00"));
    EXPECT_EQ(log.Count("Decryption not helped to read packet. "), 1);
}

TEST(Keys, AgreeAsInRfc7748) {
    const auto alice = KeyPair::FromPrivateKey(Hex("7707424a079a42c75475c4f8a03391df5bd0a774af47a81c34a6d18b90bf13eb"));
    EXPECT_EQ(alice.PublicKey, Hex("8520f0098930a754748b7ddcb43ef75a0dbf3a0d26381af4eba4a98eaa9b4e6a"));
    EXPECT_EQ(alice.Agree(Hex("de9edb7d7b7dc1b4d35b61c2ece435373f8343c85b78674dadfc7e146f882b4f")),
              Hex("4a5d9d5ba4ce2de1728e3bf480350f25e07e21c947d19e3376f09b3c1e161742"));
    // A key one byte short of 32 gives an empty result, not an exception.
    EXPECT_FALSE(alice.Agree(Bytes(31, 9)));
    EXPECT_FALSE(alice.Agree(Bytes(32, 0)));
}

} // namespace
