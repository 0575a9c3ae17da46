#pragma once

#include "engine/scene/World.h"
#include "engine/scene/internal/Hierarchy.h"
#include "engine/scene/internal/Loader.h"
#include "engine/scene/internal/Scheduler.h"

namespace engine {

/// Sums of frame lengths fall just short of round numbers; a deadline this close counts as reached.
constexpr double ClockTolerance = 1e-5;

struct World::State {
    Hierarchy Objects;
    Scheduler Schedule;
    Loader Loads;

    double Now = 0;
    double RealNow = 0;
    /// The game time that physics has reached.
    double SteppedTo = 0;
    float Delta = 0;
    float RealDelta = 0;
    float Scale = 1;
    float FixedStep = 0.02f;
    std::uint64_t Frame = 0;
    bool InFixedStep = false;
};

} // namespace engine
