#include "engine/physics/PhysicsSystem.h"

#include "engine/physics/internal/Simulation.h"
#include "engine/scene/Time.h"

namespace engine {

PhysicsSystem::PhysicsSystem(World& world) : simulation(std::make_unique<Simulation>()) {
    // Fixed hooks see bodies where they really are; the rest of the frame sees them where they are drawn.
    world.InputPhase.Add(this, [this] { simulation->ShowBodies(1); });
    world.SimulatePhase.Add(this, [this](float seconds) { simulation->Step(seconds); });
    world.InterpolatePhase.Add(this, [this] { simulation->ShowBodies(Time::StepFraction()); });
}

PhysicsSystem::~PhysicsSystem() = default;

} // namespace engine
