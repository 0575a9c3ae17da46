/*
 * Times frames of one widget scene through a single function, either without a window or drawn
 * offscreen.
 */
#include "engine/Engine.h"
#include "engine/Runtime.h"
#include "engine/platform/Platform.h"

#include <GLES3/gl3.h>
#include <benchmark/benchmark.h>

namespace {

using namespace engine;

/// A frame of a crowded menu at 1280x720: headless, and drawn.
void WidgetGalleryFrame(benchmark::State& state, bool drawn) {
    constexpr float FrameLength = 0.02f;
    RuntimeOptions options{{Platform::FindNearProgram("content"), Platform::FindNearProgram("tests/content")}};
    if (drawn) options.Window = WindowOptions{.Offscreen = true};
    Runtime runtime(options);
    Scenes::Load("WidgetGallery");
    // Three frames run untimed, so the first ones after loading do not count.
    for (int i = 0; i < 3; ++i) runtime.Frame(FrameLength);
    for (auto _ : state) {
        runtime.Frame(FrameLength);
        // Only the drawn variant opens a window and so has a GL context to wait on.
        if (drawn) glFinish();
    }
}
BENCHMARK_CAPTURE(WidgetGalleryFrame, headless, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WidgetGalleryFrame, drawn, true)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
