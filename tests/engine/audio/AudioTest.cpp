/*
 * Plays sounds into a loopback device and measures the peak that reaches each ear, or checks the
 * samples of a synthesized sound directly. The listening tests hand the device to the AudioSystem,
 * spawn a source and pull what it plays with Listen. The first test installs no device and expects
 * the source to keep time all the same.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/Synthesizer.h"
#include "support/EngineTest.h"

using namespace engine;

namespace {

constexpr auto Hum = R"({"AudioSource": {"AutoPlay": true, "Range": 20,
    "Clip": {"Layers": [{"Length": 0.5, "Decay": 0}]}}})";

AudioDevice& UseLoopback() {
    std::unique_ptr<AudioDevice> device = AudioDevice::OpenLoopback();
    if (!device) throw std::runtime_error("No loopback device");
    // The reference is taken before the move, since SetDevice takes over the pointer and the tests
    // go on listening through the reference.
    AudioDevice& ear = *device;
    AudioSystem::Current().SetDevice(std::move(device));
    return ear;
}

/// The peak on the left and on the right, once a change has settled.
Vec2 Loudness(AudioDevice& ear) {
    ear.Listen(0.05f);
    Vec2 peak;
    for (const Vec2& frame : ear.Listen(0.05f)) peak = glm::max(peak, glm::abs(frame));
    return peak;
}

} // namespace

TEST_F(Engine, SourceKeepsTimeWithoutADevice) {
    const auto source = Spawn(Hum)->Get<AudioSource>();
    // The clip lasts 0.5 s, so 0.4 s falls within it and 0.6 s beyond it.
    RunFor(0.4f);
    EXPECT_TRUE(source->IsPlaying());
    RunFor(0.2f);
    EXPECT_FALSE(source->IsPlaying());
    source->Loop = true;
    source->Play();
    RunFor(2);
    EXPECT_TRUE(source->IsPlaying());
    source->Object().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(Engine, SoundComesFromItsSideAndFadesWithDistanceAndVolume) {
    AudioDevice& ear = UseLoopback();
    const auto camera = Spawn(R"({"tag": "MainCamera", "Camera": {}})");
    const auto source = Spawn(Hum)->Get<AudioSource>();
    source->Loop = true;
    const auto heardFrom = [&](Vec3 position) {
        source->GetTransform().SetPosition(position);
        Step();
        return Loudness(ear);
    };
    const Vec2 right = heardFrom({2, 0, 0});
    EXPECT_GT(right.y, std::max(0.2f, 2 * right.x));
    EXPECT_LT(heardFrom({10, 0, 0}).y, right.y / 3);
    EXPECT_LT(heardFrom({25, 0, 0}).y, 0.001);
    camera->GetTransform().SetEuler({0, 180, 0});
    Audio::SetMasterVolume(0.5f);
    // The camera has turned round, so the source at x 2 is now on its left, and half the volume
    // gives half the earlier right peak.
    EXPECT_NEAR(heardFrom({2, 0, 0}).x, right.y / 2, 0.02);
    source->Stop();
    EXPECT_LT(Loudness(ear).x, 0.001);
}

TEST_F(Engine, MusicIsHeardOnceItHasBeenMade) {
    AudioDevice& ear = UseLoopback();
    Spawn(R"({"AudioSource": {"AutoPlay": true, "Loop": true, "Clip": "MusicSunny"}})");
    float loudest = 0;
    EXPECT_TRUE(RunUntil([&] { return (loudest = std::max(loudest, Loudness(ear).x)) > 0.05f; }, 2000));
}

TEST_F(Engine, NotesHaveTheirPitchAndTime) {
    const auto sound = Content::Make<Sound>(Json::Parse(R"({"Step": 1, "Seamless": true, "Volume": 0.5,
        "Layers": [{"Notes": ["A4 . | F#5 -"], "Length": 1, "Decay": 0}]})"));
    const std::vector<std::int16_t> samples = Synthesize(*sound);
    ASSERT_EQ(samples.size(), 4u * SampleRate);
    // A dot is a rest and a dash holds the note before it, so the four steps of 1 s are A4,
    // silence and F#5 twice.
    const int hertz[] = {440, 0, 740, 740};
    for (int second = 0; second < 4; ++second) {
        int periods = 0;
        // Each period crosses zero upwards once. The loop starts one sample in because it looks
        // back at i - 1.
        for (int i = second * SampleRate + 1; i < (second + 1) * SampleRate; ++i)
            periods += samples[i - 1] <= 0 && samples[i] > 0;
        EXPECT_NEAR(periods, hertz[second], 2);
    }
    EXPECT_NEAR(*std::max_element(samples.begin(), samples.end()), 16383, 2);
    EXPECT_THROW(Content::Make<Sound>(Json::Parse(R"({"Layers": [{"Notes": ["H4"]}]})")), ContentError);
}
