/*
 * Reads a sound's recipe and gets it ready for synthesis. The codecs and field tables take in the
 * raw values; Finish then checks them, parses the note text of each layer into its Score and works
 * out the total length. It has to run once, after the fields are read, because parsing appends to
 * Score and StepCount.
 */
#include "engine/audio/Sound.h"

#include "core/Log.h"
#include "core/Text.h"

#include <cmath>

namespace engine {
namespace {

constexpr float MaxLength = 180;
constexpr int MaxRepeat = 1000;
constexpr float MaxEchoShare = 0.9f;
/// An echo is over once it has fallen to this.
constexpr float Silence = 0.01f;

/// The frequency of a note such as "F#3" over that of A4.
float RatioOf(std::string_view name) {
    if (name == "x") return 1;
    // A letter's position is its distance from C in semitones, with blanks for the black keys: D
    // is at 2, F at 5, A at 9.
    constexpr std::string_view Scale = "C D EF G A B";
    constexpr int A4 = 4 * 12 + 9;
    const std::size_t letter = name.size() < 2 ? std::string_view::npos : Scale.find(name[0]);
    const int accidental = letter == std::string_view::npos ? 0 : (name[1] == '#') - (name[1] == 'b');
    if (letter == std::string_view::npos || name.size() != (accidental ? 3u : 2u) || name.back() < '0' ||
        name.back() > '9')
        throw ContentError(fmt::format("Notes: \"{}\" is no note", name));
    // "F#3" gives 36 + 5 + 1 - 57 = -15 semitones, a ratio of about 0.42.
    const int semitones = (name.back() - '0') * 12 + static_cast<int>(letter) + accidental - A4;
    return std::exp2(static_cast<float>(semitones) / 12);
}

void ReadStep(SoundLayer& layer, const std::string& step) {
    // Bar lines and the empty pieces between double blanks take up no time.
    if (step.empty() || step == "|") return;
    if (step == "-") {
        // Lengthens every note that ends exactly here, so a whole chord is held. After a rest none
        // does, and the step is one more rest. "C4 - ." becomes one note of 2 steps in a layer of
        // 3.
        for (SoundLayer::Note& note : layer.Score)
            if (note.Start + note.Steps == layer.StepCount) ++note.Steps;
    } else if (step != ".") {
        for (const std::string& name : Split(step, '+')) layer.Score.push_back({layer.StepCount, 1, RatioOf(name)});
    }
    ++layer.StepCount;
}

void ReadScore(SoundLayer& layer) {
    if (!(layer.Length > 0) || layer.Delay < 0) throw ContentError("Length must be above 0, and Delay not below");
    if (layer.Repeat < 1 || layer.Repeat > MaxRepeat) throw ContentError("Repeat: out of range");
    for (int round = 0; round < layer.Repeat; ++round) {
        // A layer without notes sounds once per round at its plain pitch.
        if (layer.Notes.empty()) ReadStep(layer, "x");
        for (const std::string& line : layer.Notes)
            for (const std::string& step : Split(line, ' ')) ReadStep(layer, step);
    }
}

/// When the layer has nothing more to play; for a seamless sound, when it would begin again.
float EndOf(const SoundLayer& layer, const Sound& sound) {
    // A loop lasts whole steps, so that it stays in time: 16 steps of 0.125 make 2 seconds,
    // however long the last note rings.
    if (sound.Seamless && layer.StepCount > 1) return static_cast<float>(layer.StepCount) * sound.Step;
    float end = 0;
    for (const SoundLayer::Note& note : layer.Score)
        end = std::max(end, layer.Delay + static_cast<float>(note.Start + note.Steps - 1) * sound.Step + layer.Length);
    return end;
}

} // namespace

REGISTER_ASSET(Sound);

// Glides by equal ratios, which the ear hears as an even slide. With points 100, 200 and 800, a
// time of 0.75 lies halfway between the last two and gives 200 * 4^0.5 = 400. There must be at
// least one point.
float Sweep::At(float time) const {
    const float place = Clamp01(time) * static_cast<float>(Points.size() - 1);
    const auto from = static_cast<std::size_t>(place);
    if (from + 1 >= Points.size()) return Points.back();
    return Points[from] * std::pow(Points[from + 1] / Points[from], place - static_cast<float>(from));
}

void Codec<Sweep>::Read(const Json& json, Sweep& value, const ReadContext& context) {
    Codec<std::vector<float>>::Read(json.IsArray() ? json : Json(Json::Array{json}), value.Points, context);
    if (value.Points.empty()) throw ContentError("expected a frequency");
    // At divides by a point and raises the quotient to a power, so zero and negative values cannot
    // be let in. The negated test also turns away NaN.
    for (const float point : value.Points)
        if (!(point > 0)) throw ContentError("a frequency must be more than 0");
}

Json Codec<Sweep>::Write(const Sweep& value) {
    return ToJson(value.Points);
}

void SoundLayer::Describe(TypeInfo<SoundLayer>& type) {
    type.Field("Wave", &SoundLayer::Shape)
        .Field("Pitch", &SoundLayer::Pitch)
        .Field("LowPass", &SoundLayer::LowPass)
        .Field("HighPass", &SoundLayer::HighPass)
        .Field("Gain", &SoundLayer::Gain)
        .Field("Delay", &SoundLayer::Delay)
        .Field("Length", &SoundLayer::Length)
        .Field("Attack", &SoundLayer::Attack)
        .Field("Release", &SoundLayer::Release)
        .Field("Decay", &SoundLayer::Decay)
        .Field("Vibrato", &SoundLayer::Vibrato)
        .Field("Tremolo", &SoundLayer::Tremolo)
        .Field("Notes", &SoundLayer::Notes)
        .Field("Repeat", &SoundLayer::Repeat);
}

void Sound::Describe(TypeInfo<Sound>& type) {
    type.Field("Layers", &Sound::Layers)
        .Field("Volume", &Sound::Volume)
        .Field("Step", &Sound::Step)
        .Field("Echo", &Sound::Echo)
        .Field("Drive", &Sound::Drive)
        .Field("Vary", &Sound::Vary)
        .Field("Seamless", &Sound::Seamless);
}

void Sound::Finish() {
    if (!(Step > 0)) throw ContentError("Step: must be more than 0");
    if (Echo.x < 0 || Echo.y < 0 || Echo.y > MaxEchoShare) throw ContentError("Echo: out of range");
    for (std::size_t i = 0; i < Layers.size(); ++i) {
        Within(fmt::format("layer {}", i), [&] { ReadScore(Layers[i]); });
        length = std::max(length, EndOf(Layers[i], *this));
    }
    // Adds the time that the echoes need to fall to Silence. A share of 0.5 takes about 6.6
    // rounds, so echoes 0.25 seconds apart add 1.66 seconds. MaxEchoShare keeps the logarithm
    // below 0.
    if (!Seamless && Echo.y > 0) length += Echo.x * std::log(Silence) / std::log(Echo.y);
    if (!(length > 0 && length <= MaxLength))
        throw ContentError(fmt::format("a sound needs Layers, and lasts at most {} seconds", MaxLength));
}

} // namespace engine
