#pragma once

#include <array>
#include <cstdint>
#include <memory>

namespace voice {

constexpr int SampleRate = 48000;
constexpr int FrameSamples = 960;
constexpr double FrameSeconds = static_cast<double>(FrameSamples) / SampleRate;

/// Twenty milliseconds of mono sound.
using Frame = std::array<std::int16_t, FrameSamples>;

/// Where speech comes from.
class SpeechSource {
public:
    /// The microphone. It is open only while the player talks, and gives nothing when there is none.
    static std::unique_ptr<SpeechSource> Default();
    virtual ~SpeechSource() = default;

    virtual void Start() = 0;
    virtual void Stop() = 0;
    /// False while no whole frame is waiting.
    virtual bool Read(Frame& frame) = 0;
};

/// Where the mixed speech of the others goes. It sets the pace of playback.
class SpeechSink {
public:
    /// The game's sound device; in a silent game it only keeps time.
    static std::unique_ptr<SpeechSink> Default();
    virtual ~SpeechSink() = default;

    virtual bool WantsFrame() = 0;
    virtual void Write(const Frame& frame) = 0;
};

/// Counts off frames by the game's real-time clock, for sources and sinks that have no device.
class FrameClock {
public:
    /// True once for each frame's length that has passed; a long stall is not made up for.
    bool Tick();
    /// Starts counting from now.
    void Reset();

private:
    double next = 0;
};

} // namespace voice
