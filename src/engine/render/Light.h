#pragma once

#include "engine/scene/Component.h"

namespace engine {

enum class LightKind { Lamp, Sun };

/// A lamp that shines all around, or the sun, which shines along its object's forward axis. The sun enabled last
/// counts.
class Light : public Component {
public:
    static void Describe(TypeInfo<Light>& type);

    LightKind Kind = LightKind::Lamp;
    core::Color Color{1, 0.92f, 0.78f};
    float Intensity = 1;
    /// Where a lamp's light ends.
    float Range = 8;
    /// Only the sun casts any.
    bool Shadows = true;

private:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
