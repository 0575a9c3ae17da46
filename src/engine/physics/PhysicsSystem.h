#pragma once

#include "engine/scene/World.h"

namespace engine {

class Simulation;

/// The physics module: steps the bodies, reports contacts and answers `Physics` for as long as it exists.
class PhysicsSystem : public Tracked {
public:
    explicit PhysicsSystem(World& world);
    ~PhysicsSystem() override;

private:
    std::unique_ptr<Simulation> simulation;
};

} // namespace engine
