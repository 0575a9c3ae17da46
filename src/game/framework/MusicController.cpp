/*
 * Plays a scene's music, follows the volume setting and fades at both ends. A new player stops the
 * one in `instance` and takes its place, so two can be alive while one fades out. OnUpdate picks
 * the clips and applies the setting, and both fade routines write the same source volume.
 */
#include "game/framework/MusicController.h"

#include "engine/platform/Preferences.h"

namespace game {
namespace {

constexpr double FadeInSeconds = 3;
constexpr double FadeOutSeconds = 2;

} // namespace

REGISTER_COMPONENT(MusicController, Component);

void MusicController::Describe(TypeInfo<MusicController>& type) {
    type.Field("go", &MusicController::go)
        .Field("MusicPool", &MusicController::MusicPool)
        .Field("Source", &MusicController::Source)
        .Field("StopImminently", &MusicController::StopImminently);
}

float MusicController::SavedVolume() {
    return Preferences::GetFloat("MusicVolume", 1);
}

void MusicController::OnCreate() {
    // Read before FadeIn writes to the source, or a faded value would become the ceiling.
    MaxVolume = Source->Volume;
    go->KeepAcrossScenes();
    if (instance) instance->Stop(StopImminently);
    instance = this;
    Start(FadeIn());
    if (MusicPool.size() != 1) return;
    Source->Clip = MusicPool.front();
    Source->Loop = true;
    Source->Play();
}

void MusicController::Stop(bool Imminently) {
    // currentVolume is 0 at a setting of 0, and also until OnUpdate first applies the setting.
    if (Imminently || currentVolume == 0)
        go->Destroy();
    else
        Start(FadeOut());
}

void MusicController::OnUpdate() {
    if (MusicPool.empty()) return;
    if (!Source->IsPlaying()) {
        Source->Clip = MusicPool[Random::Index(MusicPool.size())];
        Source->Play();
    }
    // Writing only on a change leaves the source to the fades in other frames.
    if (const float setting = SavedVolume(); setting != currentVolume) {
        currentVolume = setting;
        Source->Volume = setting * MaxVolume;
    }
}

Routine MusicController::FadeIn() {
    const float full = MaxVolume * SavedVolume();
    const double start = Time::Now();
    while (Time::Now() - start < FadeInSeconds) {
        // With a source volume of 0.8 and a setting of 0.5, full is 0.4, and 1.5 s in this gives
        // 0.2.
        Source->Volume = full * static_cast<float>((Time::Now() - start) / FadeInSeconds);
        co_await EndOfFrame();
    }
    Source->Volume = full;
}

Routine MusicController::FadeOut() {
    const double start = Time::Now();
    for (float done = 0; done < 1;) {
        // The clamp makes the last pass exactly 1, which ends the loop at zero volume.
        done = Clamp01(static_cast<float>((Time::Now() - start) / FadeOutSeconds));
        Source->Volume = MaxVolume * currentVolume * (1 - done);
        co_await EndOfFrame();
    }
    Source->Volume = 0;
    go->Destroy();
}

} // namespace game
