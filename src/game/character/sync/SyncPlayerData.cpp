/*
 * Sends the weapon angle, mouse delta and walk speeds in the same message as a character's poses.
 * The inherited timer asks AreWeNeedReSync whether anything besides the poses changed, then calls
 * DoSyncTransform, which lowers both NeedReSync flags. On the receiving side syncTransformWithData
 * hands each value to the component that uses it.
 */
#include "game/character/sync/SyncPlayerData.h"

#include "game/character/Controller.h"
#include "game/character/view/MouseLock.h"
#include "game/character/view/MouseOrbit.h"
#include "game/weapons/WeaponController.h"

namespace game {

REGISTER_COMPONENT(SyncPlayerData, SyncTransformList);

void SyncPlayerData::Describe(TypeInfo<SyncPlayerData>& type) {
    type.Field("YMouseLock", &SyncPlayerData::YMouseLock)
        .Field("PlayerController", &SyncPlayerData::PlayerController)
        .Remote("syncTransformWithData", &SyncPlayerData::syncTransformWithData);
}

bool SyncPlayerData::AreWeNeedReSync() {
    return YMouseLock->NeedReSync || PlayerController->NeedReSync;
}

void SyncPlayerData::DoSyncTransform() {
    YMouseLock->NeedReSync = PlayerController->NeedReSync = false;
    const Mobile& input = *PlayerController->input;
    // In third person the head's own angle is stale, and would fight the orbit's.
    const auto orbit = Get<MouseOrbit>();
    const float degree = orbit && orbit->IsEnabled() ? orbit->VSynced : YMouseLock->VSynced;
    const AdditiveDataContainer data{{degree, input.Mouse}, {input.Walk.x, input.Walk.y}};
    RView->RPC("syncTransformWithData", *this, RpcTarget::OthersUnreliable, Containers, data);
}

void SyncPlayerData::SendToNewPlayer() {
    SyncTransformList::SendToNewPlayer();
    // The inherited call sends the poses as last filled and sets ReSyncNow, so this immediate tick
    // refills them and sends once more with the current ones.
    NoUpdate();
}

void SyncPlayerData::syncTransformWithData(const std::vector<TransformContainer>& poses,
                                           const AdditiveDataContainer& data) {
    const auto [speedX, speedY] = data.PlayerControllerData;
    const Vec2 look = data.MouseLockData.Mouse;
    // Both feed running blends, which would never recover from an overflow.
    constexpr float LargestInput = 1e6f;
    // The negated comparison also refuses NaN, which fails every ordered test. A refused message
    // is dropped whole, poses included.
    if (RView->IsMine() || !(glm::length(Vec4(speedX, speedY, look)) <= LargestInput)) return;
    YMouseLock->SyncDegree(data.MouseLockData.VSynced);
    PlayerController->SyncSpeed(speedX, speedY);
    if (const auto weapons = Get<WeaponController>()) weapons->SyncWalkXY(speedX, speedY);
    PlayerController->input->Mouse = look;
    syncTransform(poses);
}

} // namespace game
