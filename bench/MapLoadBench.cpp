// How long each map takes from the request to its first frame, with nothing cached and without drawing.
#include "engine/Engine.h"
#include "engine/Runtime.h"
#include "engine/platform/Platform.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

void MapLoad(benchmark::State& state, const char* map) {
    constexpr float FrameLength = 0.02f;
    // Outside a room every networked object of the map complains.
    Log::SetConsoleLevel(LogLevel::Fault);
    for (auto _ : state) {
        state.PauseTiming();
        std::optional<Runtime> runtime(RuntimeOptions{{Platform::FindNearProgram("content")}});
        Instantiate(*Prefabs::Find("Hub"));
        state.ResumeTiming();

        Scenes::Load(map);
        runtime->GetWorld().Step(FrameLength);

        state.PauseTiming();
        if (Scenes::ActiveName() != map) state.SkipWithError("the map did not load");
        runtime.reset();
        state.ResumeTiming();
    }
}
BENCHMARK_CAPTURE(MapLoad, Village, "Village")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MapLoad, Harbour, "Harbour")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MapLoad, Manor, "Manor")->Unit(benchmark::kMillisecond);

} // namespace
