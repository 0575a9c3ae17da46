#pragma once

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/World.h"

namespace engine {

/// The audio module: keeps the time of everything that plays, and has a device sound it if there is one.
class AudioSystem : public Tracked {
public:
    /// A sound being played.
    struct Playback {
        Asset<Sound> Clip;
        float Volume = 1;
        /// Empty for a sound that has no place.
        Ref<AudioSource> Source;
        /// The source's own clip, which may loop, rather than a sound played once.
        bool IsClip = false;

        float Detune = 1;
        double Elapsed = 0;
        /// None until the device has taken it on.
        std::optional<AudioDevice::Voice> Voice;
    };

    /// A null device gives a silent game.
    AudioSystem(World& world, std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;

    /// Throws when there is none.
    static AudioSystem& Current();

    /// Goes on playing on another device.
    void SetDevice(std::unique_ptr<AudioDevice> value);

    /// Null in a silent game.
    AudioDevice* Device() const { return device.get(); }

    void Start(Playback playback);
    void StopClip(const AudioSource& source);
    void StopAll(const AudioSource& source);
    bool IsPlaying(const AudioSource& source) const;

    float MasterVolume = 1;

private:
    void Update();
    void Stop(const AudioSource& source, bool clipOnly);
    /// False once it is over.
    bool Advance(Playback& playback, const Transform* listener);
    AudioDevice::Mix MixOf(const Playback& playback, const Transform* listener) const;

    std::unique_ptr<AudioDevice> device;
    std::vector<Playback> playing;
};

} // namespace engine
