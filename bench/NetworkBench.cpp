/*
 * Times one remote call's way through framing and encryption and back through decryption and
 * parsing, all in memory, and fails the run if the decoded packet differs from the one sent.
 */
#include "core/Random.h"
#include "protocol/DataUtils.h"
#include "protocol/NetworkUtils.h"
#include "protocol/packets/GamePackets.h"

#include <benchmark/benchmark.h>

namespace {

using namespace protocol;

/// Frames and scrambles a call of 100 bytes, of which so many are random and the rest zero, and reads it back.
void CallRoundTrip(benchmark::State& state) {
    RPCPacket call{7,     10'001,
                   false, RpcTarget::OthersUnreliable,
                   {},    core::Random::SecureBytes(static_cast<std::size_t>(state.range(0)))};
    // Pads with zeros behind the random bytes, so the length stays 100 for each argument: 50 gives
    // 50 random bytes and 50 zeros.
    call.Data.resize(100);
    const core::Bytes key{1, 2, 4};
    for (auto _ : state) {
        const NetDataWriter sent =
            DataUtils::EncryptData(NetworkUtils::WriteData(call).Data(), key, NetworkUtils::EncryptionProtocol);
        NetDataReader datagram(sent.Data());
        NetDataReader frame;
        NetDataReader body;
        ClientPacketType type;
        NetworkUtils::ReadEncryptedHead(datagram, frame, key, NetworkUtils::HeadNumber);
        NetworkUtils::ReadData(frame, NetworkUtils::HeadNumber, body, type);
        // Steps over the packet type, which precedes the call in the same reader.
        Deserialize<GamePacketType>(body);
        if (Deserialize<RPCPacket>(body) != call) state.SkipWithError("The call came back changed");
    }
}
BENCHMARK(CallRoundTrip)->ArgName("random bytes")->Arg(0)->Arg(50)->Arg(100)->Unit(benchmark::kMicrosecond);

} // namespace
