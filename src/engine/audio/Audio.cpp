/*
 * Forwards to the current AudioSystem, after turning away a null sound or a master volume that is
 * not a number.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/AudioSystem.h"

#include <cmath>

namespace engine::Audio {

float MasterVolume() {
    return AudioSystem::Current().MasterVolume;
}

void SetMasterVolume(float volume) {
    if (!std::isnan(volume)) AudioSystem::Current().MasterVolume = Clamp01(volume);
}

void Play(const Asset<Sound>& sound, float volume) {
    if (sound) AudioSystem::Current().Start({.Clip = sound, .Volume = volume});
}

} // namespace engine::Audio
