#pragma once

#include "core/Event.h"

#include <memory>

namespace engine {

using namespace core;

/// Owns the scene objects and the clock, and runs the frame. There is one at a time; `Scenes`, `Time` and `Prefabs`
/// speak of it. Physics, drawing, sound and widgets are separate objects, made after it, that join in through the
/// phase events.
class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    /// Throws when there is none.
    static World& Current();

    /// Runs one frame that took that many real seconds.
    void Step(float seconds);

    /// Runs every quit hook, then `Clear`.
    void Quit();

    /// Destroys every object and template now. Call it before destroying a module that components hold on to.
    void Clear();

    /// Counts changes to the tree: objects and components made, moved, switched or destroyed.
    std::uint64_t TreeVersion() const;

    /// While false, `DrawPhase` is skipped.
    bool Drawing = true;

    // The phases, in the order of a frame. The hooks and routines of components run between them.
    Event<> InputPhase;
    /// Each physics step, after the fixed hooks, with its length.
    Event<float> SimulatePhase;
    /// Once a frame, after the steps.
    Event<> InterpolatePhase;
    /// After the per-frame hooks and routines, before the late hooks.
    Event<> AnimatePhase;
    /// After the late hooks, also when nothing is drawn: widget layout, particles, sound.
    Event<> SettlePhase;
    Event<> DrawPhase;

    struct State;
    State& Internals() const { return *state; }

private:
    std::unique_ptr<State> state;
};

} // namespace engine
