#pragma once

#include "engine/animation/Animated.h"
#include "engine/animation/Pose.h"

namespace engine {

/// Plays one clip on its object: a logo, a spinner, a pulsing widget. A clip that does not loop holds its last pose.
class AnimationPlayer : public Animated {
public:
    static void Describe(TypeInfo<AnimationPlayer>& type);

    /// Starts `Clip` from its beginning.
    void Play();
    /// Leaves everything as it stands.
    void Stop() { playing = false; }
    bool IsPlaying() const { return playing; }

    Asset<AnimationClip> Clip;
    /// Starts anew each time the object is switched on.
    bool AutoPlay = true;

private:
    void OnLoaded() override;
    void OnEnable() override;
    void Animate(float seconds) override;

    Pose pose;
    double plays = 0;
    bool playing = false;
};

} // namespace engine
