#pragma once

#include "engine/scene/Component.h"

namespace engine {

/// The sky, the light that comes from all around, and the fog. The defaults are a clear day.
struct Atmosphere {
    Color Sky{0.24f, 0.52f, 0.9f};
    /// Also the colour of the fog, so that distant things melt into the sky.
    Color Horizon{0.78f, 0.88f, 0.96f};
    /// What lights faces that look up and down.
    Color AmbientSky{0.6f, 0.66f, 0.79f};
    Color AmbientGround{0.53f, 0.5f, 0.48f};
    /// The distances at which fog begins, and at which it hides everything.
    float FogStart = 35;
    float FogEnd = 260;
};

/// Sets the scene's atmosphere. The one enabled last counts.
class Environment : public Component, public Atmosphere {
public:
    static void Describe(TypeInfo<Environment>& type);

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
