#pragma once

#include "engine/audio/AudioSource.h"

/// Sounds that need no source, and the volume of everything. The main camera is the listener.
namespace engine::Audio {

/// From 0 to 1.
float MasterVolume();
void SetMasterVolume(float volume);

/// Plays a sound to its end, also across a scene load; nothing for a null one.
void Play(const Asset<Sound>& sound, float volume = 1);

} // namespace engine::Audio
