/*
 * Keeps a list of playbacks and moves the clock of each one on in the world's settle phase,
 * whether or not a device sounds it. Starting a sound just adds it to the list; the next Update
 * works out its mix, asks the device for a voice and drops it once its clock has passed the end. A
 * playback without a voice asks again in each update while it can be heard, and joins in at its
 * current time.
 */
#include "engine/audio/AudioSystem.h"

#include "core/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

/// Within this share of its range a sound has its full volume.
constexpr float NearShare = 0.12f;
/// Nearer than this a sound surrounds the listener rather than coming from one side.
constexpr float HeadRadius = 1;
constexpr float MinPitch = 0.1f;
constexpr float MaxPitch = 8;

AudioSystem* currentSystem = nullptr;

// Fades with the inverse of the distance, times a term that reaches 0 at the range. With a range
// of 10, a distance of 5 gives 0.12 / 0.5 * 0.75 = 0.18. The range must be above 0.
float Falloff(float distance, float range) {
    const float share = Clamp01(distance / range);
    return NearShare / std::max(share, NearShare) * (1 - share * share);
}

} // namespace

AudioSystem::AudioSystem(World& world, std::unique_ptr<AudioDevice> device) : device(std::move(device)) {
    currentSystem = this;
    world.SettlePhase.Add(this, &AudioSystem::Update);
}

AudioSystem::~AudioSystem() {
    currentSystem = nullptr;
}

AudioSystem& AudioSystem::Current() {
    if (!currentSystem) throw std::logic_error("There is no audio system");
    return *currentSystem;
}

void AudioSystem::SetDevice(std::unique_ptr<AudioDevice> value) {
    device = std::move(value);
    // A voice means something only to the device that gave it. Once cleared, the next Update
    // starts each sound on the new device from its Elapsed time.
    for (Playback& playback : playing) playback.Voice.reset();
}

void AudioSystem::Start(Playback playback) {
    // Drawn once, so the pitch stays put for the whole playing: a Vary of 0.1 gives a factor
    // between 0.9 and 1.1. The clip must not be null.
    if (playback.Clip->Vary > 0) playback.Detune = 1 + Random::Float(-playback.Clip->Vary, playback.Clip->Vary);
    playing.push_back(std::move(playback));
}

void AudioSystem::StopClip(const AudioSource& source) {
    Stop(source, true);
}

void AudioSystem::StopAll(const AudioSource& source) {
    Stop(source, false);
}

void AudioSystem::Stop(const AudioSource& source, bool clipOnly) {
    std::erase_if(playing, [&](const Playback& playback) {
        if (playback.Source.Get() != &source || (clipOnly && !playback.IsClip)) return false;
        // A held voice implies a device, because SetDevice clears the voices at each change.
        if (playback.Voice) device->Stop(*playback.Voice);
        return true;
    });
}

bool AudioSystem::IsPlaying(const AudioSource& source) const {
    return std::any_of(playing.begin(), playing.end(),
                       [&](const Playback& playback) { return playback.Source.Get() == &source; });
}

void AudioSystem::Update() {
    const Ref<Camera> camera = device && !playing.empty() ? Camera::Main() : Ref<Camera>();
    const Transform* listener = camera ? &camera->GetTransform() : nullptr;
    for (Playback& playback : playing)
        if (!Advance(playback, listener)) playback.Clip.reset();
    std::erase_if(playing, [](const Playback& playback) { return !playback.Clip; });
}

bool AudioSystem::Advance(Playback& playback, const Transform* listener) {
    const AudioDevice::Mix mix = MixOf(playback, listener);
    if (playback.Voice && mix.Loop && mix.Gain == 0) {
        // A loop out of earshot leaves its voice to others.
        device->Stop(*std::exchange(playback.Voice, std::nullopt));
    } else if (playback.Voice) {
        device->Adjust(*playback.Voice, mix);
    } else if (device && mix.Gain > 0) {
        playback.Voice = device->Play(playback.Clip, static_cast<float>(playback.Elapsed), mix);
        // The frame that has just passed was not heard.
        if (playback.Voice) return true;
    }
    // Counts seconds of the sound, not of the clock: at pitch 2, half a real second moves it on by
    // one.
    playback.Elapsed += Time::RealDelta() * mix.Pitch;
    if (mix.Loop) playback.Elapsed = std::fmod(playback.Elapsed, playback.Clip->Length());
    // The device's voice runs out by itself, so that a clock that is ahead cuts nothing off.
    return playback.Elapsed < playback.Clip->Length();
}

AudioDevice::Mix AudioSystem::MixOf(const Playback& playback, const Transform* listener) const {
    AudioDevice::Mix mix{.Gain = playback.Volume * MasterVolume, .Pitch = playback.Detune};
    const AudioSource* source = playback.Source.Get();
    if (source) {
        mix.Gain *= source->Volume;
        mix.Pitch *= source->Pitch;
        mix.Loop = playback.IsClip && source->Loop;
    }
    if (source && source->Range > 0 && listener) {
        const Vec3 offset = listener->DirectionToLocal(source->GetTransform().Position() - listener->Position());
        mix.Gain *= Falloff(glm::length(offset), source->Range);
        if (glm::length(offset) > HeadRadius && IsFinite(offset)) mix.Direction = Normalized(offset);
    }
    // Both comparisons are false for NaN, which therefore ends as silence here and as MinPitch
    // below. A pitch above 0 also keeps the clock moving, so that a sound played once comes to its
    // end.
    mix.Gain = mix.Gain > 0 ? std::min(mix.Gain, 1.0f) : 0;
    mix.Pitch = mix.Pitch > MinPitch ? std::min(mix.Pitch, MaxPitch) : MinPitch;
    return mix;
}

} // namespace engine
