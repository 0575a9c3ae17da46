#pragma once

#include "engine/content/Content.h"

namespace engine {

enum class Wave { Sine, Triangle, Square, Saw, Bell, Noise };

/// A frequency in hertz that glides through its points over the length of a note: one number, or a list.
struct Sweep {
    /// `time` runs from 0 to 1.
    float At(float time) const;

    std::vector<float> Points;
};

VELMORA_DECLARE_CODEC(Sweep);

/// One oscillator with its envelope and filters, sounded once or for each of its notes.
struct SoundLayer {
    /// A note of the layer, in steps from its start.
    struct Note {
        int Start = 0;
        int Steps = 1;
        /// What the pitch is multiplied by; 1 for A4.
        float Ratio = 1;
    };

    static void Describe(TypeInfo<SoundLayer>& type);

    Wave Shape = Wave::Sine;
    Sweep Pitch{{440}};
    Sweep LowPass;
    Sweep HighPass;
    /// Against the other layers.
    float Gain = 1;
    // In seconds.
    float Delay = 0;
    float Length = 0.2f;
    float Attack = 0.003f;
    float Release = 0.01f;
    /// How steeply the note dies away over its length: 0 holds it, 1 is even, 6 is a knock.
    float Decay = 2;
    /// Wobbles of the pitch and of the loudness: how many a second, and how deep as a share.
    Vec2 Vibrato;
    Vec2 Tremolo;
    /// Steps separated by blanks: "C4", "F#3", "Bb2", a chord "C4+E4", "x" for the plain pitch, "-" holds, "." rests.
    std::vector<std::string> Notes;
    int Repeat = 1;

    /// Read from `Notes` and `Repeat`.
    std::vector<Note> Score;
    int StepCount = 0;
};

/// A sound effect or a piece of music, as a recipe. Its samples are only made when it is first heard.
class Sound {
public:
    static constexpr std::string_view Folder = "sounds";

    static void Describe(TypeInfo<Sound>& type);
    void Finish();

    /// In seconds.
    float Length() const { return length; }

    std::vector<SoundLayer> Layers;
    /// The loudest sample, from 0 to 1.
    float Volume = 0.6f;
    /// Seconds from one note to the next.
    float Step = 0.125f;
    /// Seconds between echoes, and the share that each keeps.
    Vec2 Echo;
    /// Overdrives the mix, for punch.
    float Drive = 0;
    /// Each playing is up to this share higher or lower, so that a repeated sound does not tire.
    float Vary = 0;
    /// What rings on past the last step is folded over the beginning, so that it loops without a gap.
    bool Seamless = false;

private:
    float length = 0;
};

} // namespace engine
