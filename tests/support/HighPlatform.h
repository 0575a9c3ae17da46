#pragma once

#include "support/Selections.h"

// A platform far above the map, where no scenery is in the way.
namespace support {

constexpr double PlatformHeight = 100;

/// A place on the platform.
inline Json At(double x, double height, double z) {
    return Json::Array{x, PlatformHeight + height, z};
}

/// Builds it on that client alone.
inline void BuildPlatform(Client& client) {
    const With slab{{"position", At(0, -0.5, 0)}, {"BoxCollider", With{{"Size", Json::Array{400, 1, 400}}}}};
    client.Do("spawn", {{"object", slab}});
}

/// Stands the client's character on it.
inline void Stand(Client& client, double x, double z) {
    client.Do("move", OwnCharacter({{"to", At(x, 1.02, z)}}));
}

} // namespace support
