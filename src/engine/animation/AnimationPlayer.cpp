/*
 * Advances one clip by the step's seconds, poses the object with it at full weight, then runs the
 * calls that were passed. Progress is counted in plays of the clip, so 1.5 is halfway through the
 * second round.
 */
#include "engine/animation/AnimationPlayer.h"

namespace engine {

REGISTER_COMPONENT(AnimationPlayer, Animated);

void AnimationPlayer::Describe(TypeInfo<AnimationPlayer>& type) {
    type.Field("Clip", &AnimationPlayer::Clip)
        .Field("AutoPlay", &AnimationPlayer::AutoPlay)
        .State("IsPlaying", &AnimationPlayer::IsPlaying)
        .Action("Play", &AnimationPlayer::Play)
        .Action("Stop", &AnimationPlayer::Stop);
}

void AnimationPlayer::Play() {
    plays = 0;
    playing = Clip != nullptr;
}

void AnimationPlayer::OnLoaded() {
    if (!Clip) return;
    // A throwaway pose: a missing target is reported at load, while `pose` takes its rest values
    // when the clip is first played.
    Pose().Bind(Clip, Object());
    Clip->CheckCalls(Object());
}

void AnimationPlayer::OnEnable() {
    Animated::OnEnable();
    if (AutoPlay) Play();
}

void AnimationPlayer::Animate(float seconds) {
    const Asset<AnimationClip> clip = Clip;
    if (!std::exchange(playing, false) || !clip) return;
    pose.Bind(clip, Object());
    const double from = std::exchange(plays, plays + seconds / clip->Length);
    const double to = plays;
    // Set before Apply and RunCalls, so that a Stop or Play made from within them has the last
    // word.
    playing = clip->Loop || to < 1;
    pose.Add(*clip, clip->TimeAfter(to), 1);
    pose.EndLayer(1);
    pose.Apply();
    clip->RunCalls(from, to, Object());
}

} // namespace engine
