#pragma once

#include <cstdint>
#include <vector>

namespace engine {

class Sound;

constexpr int SampleRate = 44100;

/// The sound's samples, in one channel; the same every time. Any thread may call it.
std::vector<std::int16_t> Synthesize(const Sound& sound);

} // namespace engine
