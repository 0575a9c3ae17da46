#pragma once

#include "engine/content/Content.h"

#include <array>

namespace engine {

/// The world's gravity at the start, and the layers that pass through each other. The one named "World" is used.
struct PhysicsSettings {
    static constexpr std::string_view Folder = "physics";
    static constexpr int LayerCount = 32;

    /// Nothing on one of `Layers` touches anything on one of `With`.
    struct Rule {
        static void Describe(TypeInfo<Rule>& type);

        LayerMask Layers{0};
        LayerMask With;
    };

    static void Describe(TypeInfo<PhysicsSettings>& type);
    void Finish();

    Vec3 Gravity{0, -9.81f, 0};
    std::vector<Rule> Ignore;
    /// For each layer, the layers that it touches.
    std::array<LayerMask, LayerCount> Touching;
};

} // namespace engine
