#pragma once

#include "core/Math.h"
#include "voice/Devices.h"

#include <chrono>
#include <complex>
#include <vector>

namespace support {

/// Seconds on a clock that all processes of this machine share.
inline double MachineSeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

/// A microphone into which someone hums one pitch.
class Hum : public voice::SpeechSource {
public:
    explicit Hum(float pitch) : pitch(pitch) {}

    void Start() override {
        clock.Reset();
        StartedAt = MachineSeconds();
    }
    void Stop() override {}

    bool Read(voice::Frame& frame) override {
        if (!clock.Tick()) return false;
        for (std::int16_t& sample : frame) {
            phase += 2 * core::Pi * pitch / voice::SampleRate;
            sample = static_cast<std::int16_t>(8000 * std::sin(phase) + 2000 * std::sin(2 * phase));
        }
        return true;
    }

    double StartedAt = 0;

private:
    float pitch;
    double phase = 0;
    voice::FrameClock clock;
};

/// Speakers that keep every audible frame.
class Listener : public voice::SpeechSink {
public:
    bool WantsFrame() override { return clock.Tick(); }

    void Write(const voice::Frame& frame) override {
        constexpr double Audible = 500;
        if (Loudness(frame) < Audible) return;
        if (frames.empty()) FirstHeardAt = MachineSeconds();
        frames.push_back(frame);
    }

    /// For how long that pitch made up most of the sound; with 0, for how long there was any.
    double SecondsOf(float pitch = 0) const {
        double seconds = 0;
        for (const voice::Frame& frame : frames)
            if (pitch == 0 || Amplitude(frame, pitch) > Loudness(frame)) seconds += voice::FrameSeconds;
        return seconds;
    }

    double FirstHeardAt = 0;

private:
    static double Loudness(const voice::Frame& frame) {
        double sum = 0;
        for (const double sample : frame) sum += sample * sample;
        return std::sqrt(sum / voice::FrameSamples);
    }

    static double Amplitude(const voice::Frame& frame, float pitch) {
        std::complex<double> sum;
        for (int i = 0; i < voice::FrameSamples; ++i)
            sum += std::polar(1.0, 2.0 * core::Pi * pitch * i / voice::SampleRate) * static_cast<double>(frame[i]);
        return 2 * std::abs(sum) / voice::FrameSamples;
    }

    voice::FrameClock clock;
    std::vector<voice::Frame> frames;
};

} // namespace support
