#pragma once

#include <cstdint>
#include <memory>
#include <span>

namespace engine {

/// The default recording device, as mono samples. It records for as long as this object exists.
class Microphone {
public:
    /// Null when there is none, or the system refuses it.
    static std::unique_ptr<Microphone> Open(int sampleRate);
    ~Microphone();

    /// Fills `samples` with the oldest recorded ones. False, taking nothing, while there are too few.
    bool Read(std::span<std::int16_t> samples);

private:
    Microphone() = default;

    std::uint32_t device = 0;
};

} // namespace engine
