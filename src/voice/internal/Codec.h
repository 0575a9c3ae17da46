#pragma once

#include "voice/Devices.h"
#include "voice/Packets.h"

#include <opus.h>
#include <speex/speex_jitter.h>

namespace voice {

/// Turns the frames of one spurt of talk into Opus packets.
class Encoder {
public:
    Encoder();
    core::Bytes Encode(const Frame& frame);

private:
    std::unique_ptr<OpusEncoder, decltype(&opus_encoder_destroy)> opus;
};

/// One spurt of one talker: packets go in as they come, and frames come out at a steady pace, gaps concealed.
class Talker {
public:
    explicit Talker(const Speech& first);

    std::uint8_t Spurt() const { return spurt; }
    void Put(const Speech& speech);
    Frame Next();
    /// Nothing has come for a while.
    bool HasEnded() const;

private:
    std::unique_ptr<OpusDecoder, decltype(&opus_decoder_destroy)> opus;
    std::unique_ptr<JitterBuffer, decltype(&jitter_buffer_destroy)> buffer;
    std::uint8_t spurt;
    std::uint16_t lastSequence;
    std::uint32_t lastTimestamp = 0;
    int framesToWait;
    int framesMissed = 0;
};

} // namespace voice
