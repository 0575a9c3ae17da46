#pragma once

#include "engine/audio/Sound.h"

namespace engine {

/// The sound card: a fixed number of voices, and the samples of the sounds that they have played.
class AudioDevice {
public:
    /// Names one playing of a sound; harmless to use after that has ended.
    using Voice = std::uint64_t;

    /// How a voice sounds right now.
    struct Mix {
        float Gain = 1;
        float Pitch = 1;
        bool Loop = false;
        /// As the listener sees it; zero for a sound that has no place.
        Vec3 Direction;
    };

    /// The system's default device. Without one it logs a warning and gives null.
    static std::unique_ptr<AudioDevice> Open();
    /// A device that sounds only into `Listen`.
    static std::unique_ptr<AudioDevice> OpenLoopback();
    ~AudioDevice();

    /// Starts that many seconds in. Nothing while a long sound is still being made, or while every voice is busy
    /// with something louder: ask again in the next frame.
    std::optional<Voice> Play(const Asset<Sound>& sound, float offset, const Mix& mix);
    void Adjust(Voice voice, const Mix& mix);
    void Stop(Voice voice);

    /// Queues mono samples behind those already streamed.
    void Stream(std::span<const std::int16_t> samples, int sampleRate, float gain);
    /// How many of the queued pieces have not been played to their end.
    int StreamedPiecesLeft();

    /// The next stretch of a loopback device's output, as left and right.
    std::vector<Vec2> Listen(float seconds);

private:
    struct State;

    explicit AudioDevice(std::unique_ptr<State> state);

    std::unique_ptr<State> state;
};

} // namespace engine
