/*
 * Renders a sound in stages: the notes of each layer are synthesised and added into one float
 * buffer, then come overdrive, echo and the scaling to 16 bits. The order matters, because the
 * overdrive starts from a known peak and the last scaling evens out whatever level the echo has
 * built up. Sound::Finish must have run before, since the notes come from Score and the buffer's
 * size from Length.
 */
#include "engine/audio/Synthesizer.h"

#include "engine/audio/Sound.h"

#include <cmath>
#include <map>
#include <random>

namespace engine {
namespace {

using Samples = std::vector<float>;

constexpr float Rate = SampleRate;
// 19845 Hz, kept below half the sample rate, where a pitch would fold back as a false tone and the
// tangent in Filter::Tune would run to infinity.
constexpr float MaxFrequency = 0.45f * Rate;
/// Sweeps and envelopes are worked out once for this many samples.
constexpr std::size_t Block = 16;

std::size_t SamplesIn(float seconds) {
    return static_cast<std::size_t>(std::lround(seconds * Rate));
}

float Sine(float turns) {
    return std::sin(2 * Pi * turns);
}

class Oscillator {
public:
    Oscillator(Wave shape, unsigned seed) : shape(shape), noise(seed) {}

    /// `step` is the share of a period from one sample to the next; `age` runs from 0 to 1 over the note.
    float Next(float step, float age) {
        phase += step;
        // Keeps the phase from 0 up to 1, so that it loses no precision over a long note.
        phase -= std::floor(phase);
        switch (shape) {
        case Wave::Sine: return Sine(phase);
        case Wave::Triangle: return 4 * std::abs(phase - 0.5f) - 1;
        // Two saws half a period apart differ by a constant between their jumps: -1 in the first
        // half, 1 in the second. The square thus inherits their rounded edges.
        case Wave::Square: return Saw(phase, step) - Saw(phase < 0.5f ? phase + 0.5f : phase - 0.5f, step);
        case Wave::Saw: return Saw(phase, step);
        // The inner sine bends the phase at three times the pitch and fades with age, so the note
        // starts rich in overtones and ends as a plain sine.
        case Wave::Bell: return Sine(phase + BellBrightness * (1 - age) * (1 - age) * Sine(3 * phase));
        case Wave::Noise: return 2 * static_cast<float>(noise()) / static_cast<float>(std::minstd_rand::max()) - 1;
        }
        return 0;
    }

private:
    static constexpr float BellBrightness = 0.18f;

    /// With its jump rounded off, which would otherwise whistle at high pitches.
    static float Saw(float at, float step) {
        // Each correction acts only within one sample of the jump; right on it the result is -1 +
        // 1 = 0, the middle. The step must be above 0, which PlayNote ensures by its clamp.
        const float after = std::max(1 - at / step, 0.0f);
        const float before = std::max(1 - (1 - at) / step, 0.0f);
        return 2 * at - 1 + after * after - before * before;
    }

    Wave shape;
    std::minstd_rand noise;
    float phase = 0;
};

/// A two-pole state-variable filter, which stays stable while its frequency sweeps.
class Filter {
public:
    void Tune(float frequency) {
        // The tangent makes up for the way a digital filter squeezes high frequencies, so the
        // cutoff lands where it was asked for.
        gain = std::tan(Pi * std::min(frequency, MaxFrequency) / Rate);
        scale = 1 / (1 + gain * (gain + Damping));
    }
    float Low(float input) { return Run(input).x; }
    float High(float input) { return Run(input).y; }

private:
    static constexpr float Damping = 1.2f;

    Vec2 Run(float input) {
        // Solves the feedback for the current sample instead of using the last one's output, which
        // is what keeps the filter stable while it is retuned.
        const float high = (input - (gain + Damping) * bandState - lowState) * scale;
        const float band = gain * high + bandState;
        const float low = gain * band + lowState;
        bandState = gain * high + band;
        lowState = gain * band + low;
        return {low, high};
    }

    float gain = 0;
    float scale = 1;
    float bandState = 0;
    float lowState = 0;
};

// A product of shares, so any of them at 0 silences the note. A Decay of 2 leaves a quarter
// halfway through, and a tremolo depth of 0.4 swings between 1 and 0.6.
float Loudness(const SoundLayer& layer, float time, float length) {
    const float attack = layer.Attack > 0 ? Clamp01(time / layer.Attack) : 1;
    const float release = layer.Release > 0 ? Clamp01((length - time) / layer.Release) : 1;
    const float tremolo = 1 - layer.Tremolo.y * (1 + Sine(layer.Tremolo.x * time)) / 2;
    return layer.Gain * attack * release * tremolo * std::pow(Clamp01(1 - time / length), std::max(layer.Decay, 0.0f));
}

Samples PlayNote(const SoundLayer& layer, float ratio, float length, unsigned seed) {
    Samples samples(SamplesIn(length));
    Oscillator oscillator(layer.Shape, seed);
    Filter lowPass;
    Filter highPass;
    const bool cutsHighs = !layer.LowPass.Points.empty();
    const bool cutsLows = !layer.HighPass.Points.empty();
    float loudness = Loudness(layer, 0, length);
    for (std::size_t start = 0; start < samples.size(); start += Block) {
        const float time = static_cast<float>(start) / Rate;
        const float age = time / length;
        const float pitch = layer.Pitch.At(age) * ratio * (1 + layer.Vibrato.y * Sine(layer.Vibrato.x * time));
        const float step = Clamp(pitch, 1.0f, MaxFrequency) / Rate;
        // Loudness runs in a straight line to its value at the next block, since a jump every 16
        // samples would be heard as a buzz.
        const float rise = (Loudness(layer, time + Block / Rate, length) - loudness) / Block;
        if (cutsHighs) lowPass.Tune(layer.LowPass.At(age));
        if (cutsLows) highPass.Tune(layer.HighPass.At(age));
        for (std::size_t i = start; i < std::min(start + Block, samples.size()); ++i) {
            float sample = oscillator.Next(step, age);
            if (cutsHighs) sample = lowPass.Low(sample);
            if (cutsLows) sample = highPass.High(sample);
            samples[i] = sample * loudness;
            loudness += rise;
        }
    }
    return samples;
}

void MixLayer(Samples& mix, const SoundLayer& layer, float stepSeconds, unsigned seed) {
    // Music repeats a few notes many times, so each is made once.
    std::map<std::pair<float, int>, Samples> made;
    for (const SoundLayer::Note& note : layer.Score) {
        // Ratio and steps are all that differs between notes of one layer, so together they
        // identify the samples.
        Samples& samples = made[{note.Ratio, note.Steps}];
        // With a Length of 0.2 and steps of 0.125, a note held for 3 steps lasts 0.45 seconds.
        const float length = layer.Length + static_cast<float>(note.Steps - 1) * stepSeconds;
        if (samples.empty()) samples = PlayNote(layer, note.Ratio, length, seed);
        // The mix is treated as a ring: whatever passes its end continues at the beginning, as a
        // seamless sound needs.
        std::size_t place = SamplesIn(layer.Delay + static_cast<float>(note.Start) * stepSeconds) % mix.size();
        for (const float sample : samples) {
            mix[place] += sample;
            if (++place == mix.size()) place = 0;
        }
    }
}

void AddEcho(Samples& mix, const Sound& sound) {
    const std::size_t delay = SamplesIn(sound.Echo.x);
    // Without a delay the line would be empty, and the modulo below would divide by zero.
    if (delay == 0 || sound.Echo.y == 0) return;
    constexpr float Brightness = 0.35f;
    Samples line(delay);
    std::size_t place = 0;
    float muffled = 0;
    const auto echo = [&](float sample) {
        // Smooths what comes back, so each echo is duller than the one before.
        muffled += (line[place] - muffled) * Brightness;
        line[place] = sample + muffled * sound.Echo.y;
        // Gives back the value just written, the sample with its echoes, and then moves on.
        return line[std::exchange(place, (place + 1) % delay)];
    };
    // A round unheard leaves the echoes of a loop's end ringing at its beginning.
    if (sound.Seamless)
        for (const float sample : mix) echo(sample);
    for (float& sample : mix) sample = echo(sample);
}

void ScaleToPeak(Samples& mix, float wanted) {
    float peak = 0;
    for (const float sample : mix) peak = std::max(peak, std::abs(sample));
    if (peak == 0) return;
    for (float& sample : mix) sample *= wanted / peak;
}

} // namespace

std::vector<std::int16_t> Synthesize(const Sound& sound) {
    // At least one sample, because MixLayer takes a remainder by the size.
    Samples mix(std::max<std::size_t>(SamplesIn(sound.Length()), 1));
    unsigned seed = 1;
    // Each layer gets its own seed, or two noise layers would add up to the same noise, only
    // louder.
    for (const SoundLayer& layer : sound.Layers) MixLayer(mix, layer, sound.Step, seed += 7919);
    if (sound.Drive > 0) {
        // The peak decides how far into the curve of tanh the mix reaches. With a Drive of 1 it is
        // 2 and comes out as 0.96, while a sample of 0.2 stays near 0.2: quiet parts gain on loud
        // ones.
        ScaleToPeak(mix, 1 + sound.Drive);
        for (float& sample : mix) sample = std::tanh(sample);
    }
    AddEcho(mix, sound);
    ScaleToPeak(mix, Clamp01(sound.Volume) * std::numeric_limits<std::int16_t>::max());
    std::vector<std::int16_t> samples;
    samples.reserve(mix.size());
    // Converting NaN or infinity to an integer is undefined, so such samples become silence.
    for (const float sample : mix) samples.push_back(std::isfinite(sample) ? static_cast<std::int16_t>(sample) : 0);
    return samples;
}

} // namespace engine
