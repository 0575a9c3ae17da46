#pragma once

#include "game/Game.h"

namespace game {

/// With Fly, characters swim through the air.
enum class MapWalkMode { Normal, Fly };

/// A map's gravity.
class Sandbox_GravityController : public Component {
public:
    static void Describe(TypeInfo<Sandbox_GravityController>& type);

    static inline Ref<Sandbox_GravityController> instance;

    Vec3 GravityVector{0, -9.81f, 0};
    MapWalkMode WalkMode = MapWalkMode::Normal;

private:
    void OnCreate() override;
};

} // namespace game
