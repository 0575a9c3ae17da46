// A busy match without drawing: 2,000 pieces of scenery, 24 running characters with hit boxes, 20 bouncing balls.
#include "engine/Engine.h"
#include "engine/Runtime.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Sound.h"
#include "engine/audio/Synthesizer.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Platform.h"

#include <benchmark/benchmark.h>

namespace {

using namespace engine;

constexpr float Frame = 0.02f;

void FillMatch() {
    // The nested repeat lays 50 by 40 tiles, 2,000 in all, each 2 wide and 2 apart, so they meet
    // without gaps.
    const auto match = InstantiateFromJson(Json::Parse(R"({"children": [
        {"BoxCollider": {"Size": [2, 1, 2], "Bounce": 1}, "position": [-40, -0.5, -40],
         "repeat": [{"count": 50, "step": [2, 0, 0]}, {"count": 40, "step": [0, 0, 2]}]},
        {"SphereCollider": {}, "RigidBody": {}, "position": [-30, 3, 9], "repeat": {"count": 20, "step": [3, 0, 0]}},
        {"extends": "CharacterMax", "RigidBody": {"IsKinematic": true}, "repeat": {"count": 24, "step": [2, 0, 0]}}]})"));
    for (const Ref<Animator>& animator : match->GetAllInChildren<Animator>()) {
        animator->SetFloat("PlayerSpeed", 1.5f);
        // Each name must exist below the animator's object, since the result of `Find` is used at
        // once.
        for (const char* limb : {"Head", "Spine", "ArmL", "ArmR", "ThighL", "ThighR", "ShinL", "ShinR"})
            animator->Object().Find(limb)->Add<SphereCollider>()->SetRadius(0.15f);
    }
}

void MatchFrame(benchmark::State& state) {
    Runtime runtime({{Platform::FindNearProgram("content")}});
    FillMatch();
    // No frame runs beforehand, so the first one timed includes whatever the new scene has to set
    // up.
    for ([[maybe_unused]] auto round : state) runtime.Frame(Frame);
}

void MatchRayCast(benchmark::State& state) {
    Runtime runtime({{Platform::FindNearProgram("content")}});
    FillMatch();
    // One frame passes first, so the rays are cast into a match that has already been stepped.
    runtime.Frame(Frame);
    // The ray sinks 0.04 for each unit of x, so from height 2 it reaches 0 after 50 units, at x 20
    // and z 5, if nothing stops it sooner.
    for ([[maybe_unused]] auto round : state)
        benchmark::DoNotOptimize(Physics::RayCast({{-30, 2, -30}, {1, -0.04f, 0.7f}}, 300));
}

void MakeSound(benchmark::State& state, const char* name) {
    const Runtime runtime({{Platform::FindNearProgram("content")}});
    // The load by name is inside the loop, so its cost counts along with the synthesis.
    for ([[maybe_unused]] auto round : state) benchmark::DoNotOptimize(Synthesize(*Content::Load<Sound>(name)));
}

BENCHMARK(MatchFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(MatchRayCast)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(MakeSound, Coin, "Coin")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(MakeSound, Music, "MusicDusk")->Unit(benchmark::kMillisecond);

} // namespace
