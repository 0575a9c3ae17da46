#include "game/social/FriendsSystem.h"

#include "game/framework/Virtual.h"
#include "game/profile/SaveController.h"

#include <numeric>

namespace game {

REGISTER_COMPONENT(FriendsSystem, Component);

std::string FriendsSystem::GenerateID() {
    const std::string guid = Guid::New().ToString();
    return fmt::format("{}-{}", std::accumulate(guid.begin(), guid.end(), guid.size()), guid);
}

void FriendsSystem::LoadFriends(bool now) {
    if (!now || !Virtual::ConnectedToLB() || Virtual::onServer()) return;
    VelmoraNetwork::FindFriends(SaveController::instance->Data.FriendsHander.GetFriendsTokenList());
}

} // namespace game
