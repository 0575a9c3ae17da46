/*
 * Measures stepping a world of 10,000 components whose update does no work, and counts heap
 * allocations on the way. The replaced global `operator new` raises a counter, which the benchmark
 * reads before and after its loop.
 */
#include "engine/Engine.h"
#include "engine/scene/World.h"

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

using namespace engine;

// One counter per thread, so allocations made on other threads do not show in the figure.
thread_local std::size_t allocations = 0;

/// Has a hook that runs every frame but finds nothing to do.
class Idler : public Component {
    void OnUpdate() override { benchmark::DoNotOptimize(this); }
};
REGISTER_COMPONENT(Idler, Component);

void IdleFrameOver10000Components(benchmark::State& state) {
    constexpr float FrameLength = 0.02f;
    World world;
    for (int i = 0; i < 10000; ++i) SceneObject::Create("Idler")->Add<Idler>();
    // Work done only in the first frames stays out of both the time and the count.
    for (int i = 0; i < 3; ++i) world.Step(FrameLength);

    const std::size_t before = allocations;
    for (auto _ : state) world.Step(FrameLength);
    const auto made = static_cast<double>(allocations - before);
    // A total over all iterations, not a figure per frame.
    state.counters["allocations"] = made;
}
BENCHMARK(IdleFrameOver10000Components)->Unit(benchmark::kMillisecond);

} // namespace

// Sanitizers bring their own allocator.
#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)
[[gnu::noinline]] void* operator new(std::size_t size) {
    ++allocations;
    if (void* memory = std::malloc(size)) return memory;
    throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
    std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
#endif
