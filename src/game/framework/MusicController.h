#pragma once

#include "engine/audio/AudioSource.h"
#include "game/Game.h"

namespace game {

/// A scene's music. It plays on across scene loads until a later scene's player fades it out.
class MusicController : public Component {
public:
    static void Describe(TypeInfo<MusicController>& type);

    static inline Ref<MusicController> instance;

    /// The music volume setting.
    static float SavedVolume();

    void Stop(bool Imminently);

    /// What is kept across scenes, and destroyed when the music stops.
    Ref<SceneObject> go;
    /// One clip loops; several follow each other at random.
    std::vector<Asset<Sound>> MusicPool;
    /// Its own volume is the volume at a setting of 1.
    Ref<AudioSource> Source;
    /// Cuts the previous music instead of fading it.
    bool StopImminently = false;

private:
    void OnCreate() override;
    void OnUpdate() override;
    Routine FadeIn();
    Routine FadeOut();

    float currentVolume = 0;
    float MaxVolume = 1;
};

} // namespace game
