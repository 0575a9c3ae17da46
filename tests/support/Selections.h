#pragma once

#include "support/Client.h"

namespace support {

/// Selects within what the local player owns.
inline With Own(With more = {}) {
    more.emplace_back("where", With{{"VelmoraSyncView.IsMine", true}});
    return more;
}

/// Selects within what that player owns.
inline With Of(const Json& playerID, With more = {}) {
    more.emplace_back("where", With{{"VelmoraSyncView.PlayerID", playerID}});
    return more;
}
inline With Of(Client& owner, With more = {}) {
    return Of(owner.Read("PlayerOnServer_Main.PlayerID", Own()), std::move(more));
}

/// The height of a platform far above the map, where no scenery is in the way.
constexpr double PlatformHeight = 100;

/// A place on that platform.
inline Json At(double x, double height, double z) {
    return Json::Array{x, PlatformHeight + height, z};
}

} // namespace support
