// A run of voice packets, through the jitter buffer and the decoder.
#include "voice/internal/Codec.h"

#include <fuzzer/FuzzedDataProvider.h>

using namespace voice;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Talker talker(Speech{});
    for (FuzzedDataProvider input(data, size); input.remaining_bytes() > 0;) {
        const std::optional<Packet> packet =
            Decode(input.ConsumeBytes<std::uint8_t>(input.ConsumeIntegralInRange(1, 300)));
        // Bytes that form no packet are skipped, but they are used up, so the loop still ends.
        if (!packet) continue;
        Encode(*packet);
        if (const auto* speech = std::get_if<Speech>(&*packet)) talker.Put(*speech);
        // The input decides when speech is taken out, so packets can pile up in the talker or run
        // out.
        if (input.ConsumeBool()) talker.Next();
    }
    return 0;
}
