/*
 * Turns play and stop calls on a component into requests to the current AudioSystem, which holds
 * the list of what is sounding and answers whether this source is in it. The component itself
 * keeps its settings and a record of the last sound started. Enabling may start the clip, and
 * disabling ends everything the source has started.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

REGISTER_COMPONENT(AudioSource, Component);

void AudioSource::Describe(TypeInfo<AudioSource>& type) {
    type.Field("Clip", &AudioSource::Clip)
        .Field("Volume", &AudioSource::Volume)
        .Field("Pitch", &AudioSource::Pitch)
        .Field("Loop", &AudioSource::Loop)
        .Field("AutoPlay", &AudioSource::AutoPlay)
        .Field("Range", &AudioSource::Range)
        .State("IsPlaying", &AudioSource::IsPlaying)
        .State("LastPlayed", &AudioSource::lastPlayed)
        .State("PlayCount", &AudioSource::playCount)
        .Action("Play", &AudioSource::Play)
        .Action("PlayOnce", &AudioSource::PlaySound)
        .Action("Stop", &AudioSource::Stop);
}

void AudioSource::Play() {
    // The old clip goes first, so a second call restarts it instead of layering it, and a call
    // without a clip still silences it.
    AudioSystem::Current().StopClip(*this);
    if (!Clip || !IsEnabled() || !Object().IsActive()) return;
    AudioSystem::Current().Start({.Clip = Clip, .Source = this, .IsClip = true});
    lastPlayed = Clip;
    ++playCount;
}

void AudioSource::PlayOnce(const Asset<Sound>& sound, float volume) {
    if (!sound || !IsEnabled() || !Object().IsActive()) return;
    AudioSystem::Current().Start({.Clip = sound, .Volume = volume, .Source = this});
    lastPlayed = sound;
    ++playCount;
}

void AudioSource::Stop() {
    AudioSystem::Current().StopAll(*this);
}

bool AudioSource::IsPlaying() const {
    return AudioSystem::Current().IsPlaying(*this);
}

void AudioSource::OnEnable() {
    if (AutoPlay) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

} // namespace engine
