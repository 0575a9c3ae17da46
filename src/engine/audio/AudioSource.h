#pragma once

#include "engine/audio/Sound.h"
#include "engine/scene/Component.h"

namespace engine {

/// Plays sounds from its object, and falls silent when switched off. The fields may be changed while it plays.
/// It keeps time by the real clock, with or without a sound device.
class AudioSource : public Component {
public:
    static void Describe(TypeInfo<AudioSource>& type);

    /// Starts `Clip` from its beginning.
    void Play();
    /// Plays a sound over whatever is playing; nothing for a null one.
    void PlayOnce(const Asset<Sound>& sound, float volume = 1);
    /// Stops the clip and every sound played once.
    void Stop();
    bool IsPlaying() const;

    Asset<Sound> Clip;
    float Volume = 1;
    /// Also the pace: 2 is an octave up and twice as fast.
    float Pitch = 1;
    bool Loop = false;
    /// Plays the clip each time the object is switched on.
    bool AutoPlay = false;
    /// With a range the sound comes from the object's place and fades out towards that distance from the main
    /// camera. With 0 it is heard the same everywhere.
    float Range = 0;

private:
    void OnEnable() override;
    void OnDisable() override;
    void PlaySound(const Asset<Sound>& sound) { PlayOnce(sound); }

    /// For the test driver.
    Asset<Sound> lastPlayed;
    int playCount = 0;
};

} // namespace engine
