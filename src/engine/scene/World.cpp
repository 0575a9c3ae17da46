/*
 * Advances the game clock and runs the frame. `World::Step` moves both clocks, lets the loader
 * work, then raises the phase events in turn with the component hooks, invocations and routines of
 * the scheduler between them, and destroys what was doomed near the end. The `Time` functions read
 * the same state through `World::Current`, so they throw when no world exists. Inside a fixed
 * step, `Now` and `Delta` answer with the step's clock instead of the frame's.
 */
#include "engine/scene/World.h"

#include "engine/scene/Time.h"
#include "engine/scene/internal/WorldState.h"

#include <algorithm>

namespace engine {
namespace {

/// A longer frame counts as this long, so that a stall slows the game instead of making it jump.
constexpr float LongestFrame = 0.25f;
constexpr int MaxStepsInOneFrame = 16;
constexpr float ShortestFixedStep = 0.001f;

World* current = nullptr;

World::State& Clock() {
    return World::Current().Internals();
}

void RunFixedSteps(World& world) {
    World::State& state = world.Internals();
    // Gives up time that would need more than 16 steps. With a step of 0.02, `Now` at 10 and
    // `SteppedTo` at 9.5, stepping resumes from 9.68 and the time before that is never simulated.
    state.SteppedTo = std::max(state.SteppedTo, state.Now - MaxStepsInOneFrame * state.FixedStep);
    state.InFixedStep = true;
    // The tolerance lets a step run when rounding leaves `Now` a hair short of it.
    while (state.SteppedTo + state.FixedStep <= state.Now + ClockTolerance) {
        state.SteppedTo += state.FixedStep;
        state.Schedule.RunHooks(Scheduler::Hook::FixedUpdate);
        world.SimulatePhase.RaiseGuarded("the physics step", state.FixedStep);
    }
    state.InFixedStep = false;
}

} // namespace

World::World() : state(std::make_unique<State>()) {
    if (current) throw std::logic_error("there is a world already");
    current = this;
}

World::~World() {
    // Must come before `current` is reset, as destroying components reaches the scheduler through
    // `Current`.
    Clear();
    current = nullptr;
}

World& World::Current() {
    if (!current) throw std::logic_error("there is no world");
    return *current;
}

void World::Step(float seconds) {
    Scheduler& schedule = state->Schedule;
    ++state->Frame;
    state->RealDelta = seconds;
    state->RealNow += seconds;
    // The limit applies before the scale: a frame of 1 second at scale 0.5 advances the game by
    // 0.125, while the real clock advances by the full second.
    state->Delta = std::min(seconds, LongestFrame) * state->Scale;
    state->Now += state->Delta;

    state->Loads.Work();
    InputPhase.RaiseGuarded("input");
    RunFixedSteps(*this);
    InterpolatePhase.RaiseGuarded("interpolation");

    // Start hooks run after every stage, so that a component starts in the frame that made it.
    schedule.RunStartHooks();
    schedule.RunHooks(Scheduler::Hook::Update);
    schedule.RunStartHooks();
    schedule.RunInvocations();
    schedule.ResumeRoutines(Scheduler::Pass::Frame);
    schedule.RunStartHooks();
    AnimatePhase.RaiseGuarded("animation");
    schedule.RunHooks(Scheduler::Hook::LateUpdate);
    schedule.RunStartHooks();
    SettlePhase.RaiseGuarded("the frame's last work");
    if (Drawing) DrawPhase.RaiseGuarded("drawing");
    schedule.ResumeRoutines(Scheduler::Pass::FrameEnd);
    schedule.RunStartHooks();
    state->Objects.DestroyDoomed();
    schedule.RunStartHooks();
}

void World::Quit() {
    state->Objects.RunQuitHooks();
    Clear();
}

void World::Clear() {
    // Destruction hooks may make new roots, so this repeats until none is left.
    while (!state->Objects.Roots.empty()) {
        state->Objects.DoomEverything();
        state->Objects.DestroyDoomed();
    }
    state->Schedule.Clear();
    state->Loads.Clear();
    state->Objects.Templates.clear();
}

std::uint64_t World::TreeVersion() const {
    return state->Objects.Version;
}

double Time::Now() {
    return Clock().InFixedStep ? Clock().SteppedTo : Clock().Now;
}

float Time::Delta() {
    return Clock().InFixedStep ? Clock().FixedStep : Clock().Delta;
}

double Time::RealNow() {
    return Clock().RealNow;
}

float Time::RealDelta() {
    return Clock().RealDelta;
}

double Time::SinceSceneLoad() {
    return Now() - Clock().Loads.ActiveSince;
}

std::uint64_t Time::Frame() {
    return Clock().Frame;
}

float Time::Scale() {
    return Clock().Scale;
}

void Time::SetScale(float scale) {
    Clock().Scale = std::max(0.0f, scale);
}

float Time::FixedStep() {
    return Clock().FixedStep;
}

void Time::SetFixedStep(float seconds) {
    Clock().FixedStep = std::max(ShortestFixedStep, seconds);
}

float Time::StepFraction() {
    // How far the frame is past the last step: with a step of 0.02, `Now` at 10.05 and `SteppedTo`
    // at 10.04 this gives 0.5. The clamp also covers a step that the tolerance let run slightly
    // early.
    return Clamp01(static_cast<float>(Clock().Now - Clock().SteppedTo) / Clock().FixedStep);
}

} // namespace engine
