/*
 * Keeps a running average of the frame time and turns it into a rate, for the label and for other
 * code that calls Framerate. The average is updated on each frame even while the label is hidden,
 * so that those callers get a current value.
 */
#include "game/settings/performance/FPS_Draw.h"

#include "engine/platform/Screen.h"
#include "engine/ui/Text.h"
#include "game/framework/MonoExtensions.h"
#include "game/framework/Singleton.h"

#include <cmath>

namespace game {

namespace {

constexpr float CheckSeconds = 1.1f;
constexpr float Smoothing = 0.1f;
constexpr float ShortestFrame = 1e-6f;
/// The counter stays this far below the cap.
constexpr int CapMargin = 10;

Color ColorOf(int rate) {
    constexpr int Smooth = 30, Playable = 15;
    if (rate >= Smooth) return {0, 1, 0};
    return rate >= Playable ? Color{1, 235 / 255.0f, 4 / 255.0f} : Color{1, 0, 0};
}

} // namespace

REGISTER_COMPONENT(FPS_Draw, Component);

void FPS_Draw::Describe(TypeInfo<FPS_Draw>& type) {
    type.Field("text", &FPS_Draw::text).Field("All", &FPS_Draw::All).Action("CheckSettings", &FPS_Draw::CheckSettings);
}

int FPS_Draw::Framerate() {
    // The lower bound prevents a division by zero before the first frame or without an instance.
    // An average of 0.02 seconds gives 50, and 51 is returned.
    return static_cast<int>(std::nearbyint(1 / std::max(instance ? instance->deltaTime : 0, ShortestFrame))) + 1;
}

void FPS_Draw::OnCreate() {
    if (!RegisterForTheRun(instance, *this)) return;
    CheckSettings();
    InvokeEvery("CheckSettings", CheckSeconds, CheckSeconds);
}

void FPS_Draw::CheckSettings() {
    // Polled, so a change of the preference shows at the next check without a message.
    All->SetActive(DrawFPS = MonoExtensions::GetBool("ShowFPS"));
}

void FPS_Draw::OnUpdate() {
    // Each frame moves the average a tenth of the way to the newest frame time, so a single slow
    // frame barely shows.
    deltaTime += (Time::RealDelta() - deltaTime) * Smoothing;
    if (!DrawFPS) return;
    const int cap = Screen::FrameCap();
    // With a cap of 60 the label stops at 50, even when 61 is measured.
    const int shown = cap > 0 ? std::min(Framerate(), cap - CapMargin) : Framerate();
    text->Color = ColorOf(shown);
    text->SetText(fmt::format("FPS: {}", shown));
}

} // namespace game
