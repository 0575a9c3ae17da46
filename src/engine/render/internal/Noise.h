#pragma once

#include "core/Math.h"

#include <cmath>
#include <cstdint>

/// Repeatable randomness, so that content looks and collides the same for every player.
namespace engine::Noise {

/// From 0 to 1.
inline float Hash(int x, int y, int seed) {
    std::uint32_t bits = static_cast<std::uint32_t>(x) * 0x8da6b343u + static_cast<std::uint32_t>(y) * 0xd8163841u +
                         static_cast<std::uint32_t>(seed) * 0xcb1ab31fu + 0x9e3779b9u;
    bits = (bits ^ (bits >> 16)) * 0x7feb352du;
    bits = (bits ^ (bits >> 15)) * 0x846ca68bu;
    return static_cast<float>((bits ^ (bits >> 16)) >> 8) / (1 << 24);
}

/// The same for a cell of a grid that repeats after `period` cells.
inline float Hash(glm::ivec2 cell, glm::ivec2 period, int seed) {
    cell = (cell % period + period) % period;
    return Hash(cell.x, cell.y, seed);
}

/// Smooth, from 0 to 1, with about one feature a unit.
inline float Smooth(core::Vec2 point, glm::ivec2 period, int seed) {
    const glm::ivec2 cell(glm::floor(point));
    const core::Vec2 blend = glm::smoothstep(0.0f, 1.0f, glm::fract(point));
    const auto row = [&](int y) {
        return glm::mix(Hash(cell + glm::ivec2(0, y), period, seed), Hash(cell + glm::ivec2(1, y), period, seed),
                        blend.x);
    };
    return glm::mix(row(0), row(1), blend.y);
}

/// Three sizes of smooth noise together.
inline float Layered(core::Vec2 point, glm::ivec2 period, int seed) {
    return Smooth(point, period, seed) * 0.57f + Smooth(point * 2.0f, period * 2, seed + 1) * 0.28f +
           Smooth(point * 4.0f, period * 4, seed + 2) * 0.15f;
}

} // namespace engine::Noise
