#pragma once

#include "engine/render/Bitmap.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/scene/Transform.h"

namespace engine {

inline Vec3 ToRgb(Color color) {
    return {color.R, color.G, color.B};
}

/// All the light of one frame or picture. Until a sun or an environment is added it is a shadowless day.
struct Lighting {
    struct Lamp {
        Vec3 Position;
        float Range;
        Vec3 Color;
    };

    /// Comes before the lights.
    void Set(const Environment& environment) {
        Air = environment;
        SunColor = {};
    }

    void Add(const Light& light) {
        const Vec3 color = ToRgb(light.Color) * light.Intensity;
        if (light.Kind == LightKind::Sun) {
            ToSun = -light.GetTransform().Forward();
            SunColor = color;
            SunShadows = light.Shadows;
        } else if (light.Range > 0 && light.Intensity > 0) {
            Lamps.push_back({light.GetTransform().Position(), light.Range, color});
        }
    }

    Atmosphere Air;
    Vec3 ToSun = Normalized(Vec3(-0.4f, 0.75f, -0.5f));
    Vec3 SunColor{0.56f, 0.5f, 0.38f};
    bool SunShadows = false;
    std::vector<Lamp> Lamps;
};

} // namespace engine
