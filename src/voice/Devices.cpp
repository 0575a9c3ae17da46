/*
 * Connects speech to the engine's microphone and sound device. Playback is pulled: the sink says
 * when it wants a frame, judged by the device's queue or, without a device, by a FrameClock.
 */
#include "voice/Devices.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Microphone.h"
#include "engine/scene/Time.h"

#include <algorithm>

namespace voice {
namespace {

using namespace engine;

constexpr double LongestCatchUp = 0.3;

class MicrophoneSource final : public SpeechSource {
public:
    void Start() override {
        // A game that was told to be silent does not listen either.
        if (AudioSystem::Current().Device()) microphone = Microphone::Open(SampleRate);
    }
    void Stop() override { microphone.reset(); }
    bool Read(Frame& frame) override { return microphone && microphone->Read(frame); }

private:
    std::unique_ptr<Microphone> microphone;
};

class DeviceSink final : public SpeechSink {
public:
    bool WantsFrame() override {
        AudioDevice* device = AudioSystem::Current().Device();
        if (!device) return clock.Tick();
        // Enough to last until the next game frame, and then some.
        constexpr int Spare = 3;
        // A game frame of 50 ms spans 2 whole voice frames, so 5 pieces are kept queued; the cap
        // stops one long stall from building up a lasting delay.
        const int ahead = TruncateToInt(std::min<double>(Time::RealDelta(), LongestCatchUp) / FrameSeconds) + Spare;
        return device->StreamedPiecesLeft() < ahead;
    }

    void Write(const Frame& frame) override {
        AudioSystem& audio = AudioSystem::Current();
        if (audio.Device()) audio.Device()->Stream(frame, SampleRate, audio.MasterVolume);
    }

private:
    FrameClock clock;
};

} // namespace

std::unique_ptr<SpeechSource> SpeechSource::Default() {
    return std::make_unique<MicrophoneSource>();
}

std::unique_ptr<SpeechSink> SpeechSink::Default() {
    return std::make_unique<DeviceSink>();
}

bool FrameClock::Tick() {
    // A lag of up to 0.3 seconds is made up with one true per missed frame; beyond that the count
    // restarts from now.
    if (Time::RealNow() - next > LongestCatchUp) Reset();
    if (Time::RealNow() < next) return false;
    // Stepping from the due time, not from now, keeps late calls from slowing the pace.
    next += FrameSeconds;
    return true;
}

void FrameClock::Reset() {
    next = Time::RealNow();
}

} // namespace voice
