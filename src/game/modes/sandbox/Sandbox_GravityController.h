#pragma once

#include "game/Game.h"

namespace game {

enum class MapWalkMode { Walk, Fly };

/// A map's gravity, and how characters move in it.
class Sandbox_GravityController : public Component {
public:
    static void Describe(TypeInfo<Sandbox_GravityController>& type);

    static inline Ref<Sandbox_GravityController> instance;

    Vec3 GravityVector{0, -9.81f, 0};
    game::MapWalkMode MapWalkMode = game::MapWalkMode::Walk;

private:
    void OnCreate() override;
};

} // namespace game
