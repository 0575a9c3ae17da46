/*
 * Encodes frames with Opus and turns a talker's packets back into frames. `Put` gives each packet
 * a timestamp and stores it in a jitter buffer; `Next` takes out one frame's span at each call and
 * decodes it. The end of a spurt is judged by how many calls of `Next` in a row found nothing.
 */
#include "voice/internal/Codec.h"

#include <stdexcept>

namespace voice {
namespace {

constexpr int BitsPerSecond = 24000;
constexpr int MaxEncodedBytes = static_cast<int>(MaxFrameBytes);
/// The game's network sends thirty times a second, so frames always come in small bursts.
constexpr int MarginFrames = 3;
/// Concealment of a longer gap only sounds like a drone.
constexpr int MaxConcealedFrames = 5;
constexpr int MissedFramesAtEnd = 25;

} // namespace

Encoder::Encoder() : opus(opus_encoder_create(SampleRate, 1, OPUS_APPLICATION_VOIP, nullptr), opus_encoder_destroy) {
    if (!opus) throw std::bad_alloc();
    opus_encoder_ctl(opus.get(), OPUS_SET_BITRATE(BitsPerSecond));
}

core::Bytes Encoder::Encode(const Frame& frame) {
    core::Bytes encoded(MaxEncodedBytes);
    const int length = opus_encode(opus.get(), frame.data(), FrameSamples, encoded.data(), MaxEncodedBytes);
    // A failed encode returns a negative code and becomes an empty packet, which `Put` drops, so
    // that the hearer treats it as a gap.
    encoded.resize(static_cast<std::size_t>(std::max(length, 0)));
    return encoded;
}

Talker::Talker(const Speech& first)
    : opus(opus_decoder_create(SampleRate, 1, nullptr), opus_decoder_destroy),
      buffer(jitter_buffer_init(FrameSamples), jitter_buffer_destroy), spurt(first.Spurt), lastSequence(first.Sequence),
      framesToWait(MarginFrames) {
    if (!opus || !buffer) throw std::bad_alloc();
    spx_int32_t margin = MarginFrames * FrameSamples;
    jitter_buffer_ctl(buffer.get(), JITTER_BUFFER_SET_MARGIN, &margin);
}

// The signed 16-bit difference carries the clock across the wrap: from 65535 to 0 it is +1, one
// frame on, while a packet that comes late gives a step back.
void Talker::Put(const Speech& speech) {
    if (speech.Encoded.empty() || speech.Encoded.size() > MaxEncodedBytes) return;
    // The sequence wraps round sooner than the buffer's clock does.
    lastTimestamp +=
        static_cast<std::uint32_t>(static_cast<std::int16_t>(speech.Sequence - lastSequence) * FrameSamples);
    lastSequence = speech.Sequence;
    const JitterBufferPacket packet{.data = const_cast<char*>(reinterpret_cast<const char*>(speech.Encoded.data())),
                                    .len = static_cast<spx_uint32_t>(speech.Encoded.size()),
                                    .timestamp = lastTimestamp,
                                    .span = FrameSamples};
    // Without a destroy callback the buffer copies the bytes, so `packet` may point into `speech`.
    jitter_buffer_put(buffer.get(), &packet);
}

Frame Talker::Next() {
    Frame frame{};
    if (framesToWait > 0) {
        --framesToWait;
        return frame;
    }
    unsigned char encoded[MaxEncodedBytes];
    JitterBufferPacket packet{.data = reinterpret_cast<char*>(encoded), .len = MaxEncodedBytes};
    spx_int32_t offset = 0;
    const bool arrived = jitter_buffer_get(buffer.get(), &packet, FrameSamples, &offset) == JITTER_BUFFER_OK;
    jitter_buffer_tick(buffer.get());
    framesMissed = arrived ? 0 : framesMissed + 1;
    // Misses 1 to 5 are concealed by giving Opus null data, from the 6th on the frame is silence,
    // and the 25th ends the talker. One arrival sets the count back to 0.
    if (framesMissed > MaxConcealedFrames) return frame;
    const auto length = static_cast<opus_int32>(arrived ? packet.len : 0);
    const int decoded = opus_decode(opus.get(), arrived ? encoded : nullptr, length, frame.data(), FrameSamples, 0);
    return decoded > 0 ? frame : Frame{};
}

bool Talker::HasEnded() const {
    return framesMissed >= MissedFramesAtEnd;
}

} // namespace voice
