/*
 * Replicates local poses from their owner to the other copies, one transform at a time or a list
 * in one call. The owner's repeating NoUpdate compares the pose with the last one sent; on a
 * receiver, SyncPosition and SyncRotation store a start, a target and a time, and OnUpdate eases
 * between them. A list member starts no timer, since its list polls and sends for it, but it still
 * eases its own copy. Both kinds send again on the first quiet tick, which gives a lost last
 * change a second chance.
 */
#include "game/character/sync/SyncTransformBase.h"

#include "engine/physics/RigidBody.h"
#include "network/VelmoraNetwork.h"

#include <cmath>

#include <algorithm>

namespace game {

REGISTER_COMPONENT(SyncTransformBase, Component);
REGISTER_COMPONENT(SyncTransformListed, SyncTransformBase);
REGISTER_COMPONENT(SyncTransformList, Component);

namespace {

constexpr float LeastSquaredMove = 0.01f;
constexpr float LeastTurn = 0.1f;
/// Rotations whose dot product is above this count as equal.
constexpr float SameRotation = 0.999999f;
constexpr float ShortestRotation = 1e-6f;
/// Far beyond any map, yet near enough that easing between two places cannot overflow.
constexpr float FarthestPlace = 1e7f;

} // namespace

void SyncTransformBase::Describe(TypeInfo<SyncTransformBase>& type) {
    type.Field("RView", &SyncTransformBase::RView)
        .Field("tr", &SyncTransformBase::tr)
        .Field("UpdateRate", &SyncTransformBase::UpdateRate)
        .Action("NoUpdate", &SyncTransformBase::NoUpdate)
        .Remote("SyncPosition", &SyncTransformBase::SyncPosition)
        .Remote("SyncRotation", &SyncTransformBase::SyncRotation);
}

void SyncTransformBase::OnStart() {
    if (!RView->IsMine()) return;
    VelmoraNetwork::OnPlayerConnected.Add(this, [this](const PlayerDataPacket&) { SendToNewPlayer(); });
    InvokeEvery("NoUpdate", UpdateRate, UpdateRate);
}

bool SyncTransformBase::HasMoved() const {
    const Vec3 offset = tr->LocalPosition() - synced.position;
    // A shift of 0.2 gives 0.04 and counts; one of 0.05 gives 0.0025 and does not. Small steps
    // still add up, because synced only follows when a change is sent.
    return glm::dot(offset, offset) >= LeastSquaredMove;
}

bool SyncTransformBase::HasTurned() const {
    // A quaternion and its negative are the same rotation, hence the absolute value. The cut-off
    // of 0.999999, about 0.16 degrees, also keeps a product rounded above 1 away from acos, which
    // would return NaN.
    const float agreement = std::abs(glm::dot(tr->LocalRotation(), synced.rotation));
    return agreement <= SameRotation && Degrees(2 * std::acos(agreement)) >= LeastTurn;
}

void SyncTransformBase::NoUpdate() {
    if (!RView->IsMine()) return CancelInvoke("NoUpdate");
    // Changes go unreliably; the first tick without one goes reliably.
    const auto send = [this](const char* call, bool changed, bool& lastUnreliable, auto& sent, const auto& current) {
        if (changed) sent = current;
        // The exchange stands first because || would otherwise skip it and leave the flag stale.
        // Ticks that see change, change, none, none send unreliably, unreliably, reliably and not
        // at all.
        if (std::exchange(lastUnreliable, changed) || changed)
            RView->RPC(call, *this, changed ? RpcTarget::OthersUnreliable : RpcTarget::Others, current);
    };
    send("SyncPosition", HasMoved(), lastUnreliablePosition, synced.position, tr->LocalPosition());
    send("SyncRotation", HasTurned(), lastUnreliableRotation, synced.rotation, tr->LocalRotation());
}

void SyncTransformBase::SendToNewPlayer() {
    if (!RView->IsMine()) return;
    RView->RPC("SyncPosition", *this, RpcTarget::Others, tr->LocalPosition());
    RView->RPC("SyncRotation", *this, RpcTarget::Others, tr->LocalRotation());
}

void SyncTransformBase::SyncPosition(Vec3 value) {
    if (RView->IsMine() || !(glm::length(value) <= FarthestPlace)) return;
    // Starts from where the copy is now, so a target that arrives in mid-course causes no jump.
    start.position = tr->LocalPosition();
    target.position = value;
    // From the moment of receipt, so that the copy never runs ahead of the pose that its owner sent.
    StartTimePosition = Time::Now();
}

void SyncTransformBase::SyncRotation(Quat value) {
    const float length = glm::length(value);
    // A quaternion of almost no length has no usable direction, and the division below would only
    // magnify its noise.
    if (RView->IsMine() || !std::isfinite(length) || length < ShortestRotation) return;
    start.rotation = tr->LocalRotation();
    target.rotation = value / length;
    StartTimeRotation = Time::Now();
}

void SyncTransformBase::OnUpdate() {
    if (RView->IsMine()) return;
    if (const auto body = Get<RigidBody>()) {
        body->IsKinematic = true;
        body->Interpolate = false;
    }
    // With the default rate, 0.05 seconds after receipt the position is at 0.5 of its way and the
    // rotation, which gets twice the time, at 0.25.
    const auto progress = [](double since, float seconds) { return static_cast<float>(Time::Now() - since) / seconds; };
    if (StartTimePosition)
        tr->SetLocalPosition(Lerp(start.position, target.position, progress(*StartTimePosition, UpdateRate)));
    if (StartTimeRotation)
        tr->SetLocalRotation(Lerp(start.rotation, target.rotation, progress(*StartTimeRotation, 2 * UpdateRate)));
}

void SyncTransformList::Describe(TypeInfo<SyncTransformList>& type) {
    type.Field("RView", &SyncTransformList::RView)
        .Field("SyncTransforms", &SyncTransformList::SyncTransforms)
        .Field("UpdateRate", &SyncTransformList::UpdateRate)
        .Action("NoUpdate", &SyncTransformList::NoUpdate)
        .Remote("syncTransform", &SyncTransformList::syncTransform);
}

void SyncTransformList::OnStart() {
    if (!RView->IsMine()) return;
    FillContainers();
    VelmoraNetwork::OnPlayerConnected.Add(this, [this](const PlayerDataPacket&) { SendToNewPlayer(); });
    InvokeEvery("NoUpdate", UpdateRate, UpdateRate);
}

void SyncTransformList::FillContainers() {
    Containers.clear();
    // TakePose also marks the pose as sent, so HasChanged measures from it afterwards. A pose
    // carries no name: its index alone pairs it with a transform on the receiver, so both sides
    // need the same order.
    for (const Ref<SyncTransformListed>& member : SyncTransforms) Containers.push_back(member->TakePose());
}

void SyncTransformList::NoUpdate() {
    if (!RView->IsMine()) return CancelInvoke("NoUpdate");
    // One changed member is enough to send them all. ReSyncNow is taken first, since a short
    // circuit before it would leave it set for another tick.
    const bool changed = std::exchange(ReSyncNow, false) || AreWeNeedReSync() ||
                         std::ranges::any_of(SyncTransforms, [](const auto& member) { return member->HasChanged(); });
    if (changed) FillContainers();
    // On the first quiet tick Containers still holds the last poses sent. The flag must be stored
    // before the call, because the base DoSyncTransform reads it to choose between unreliable and
    // reliable.
    if (std::exchange(lastSyncedUnreliable, changed) || changed) DoSyncTransform();
}

void SyncTransformList::DoSyncTransform() {
    RView->RPC("syncTransform", *this, lastSyncedUnreliable ? RpcTarget::OthersUnreliable : RpcTarget::Others,
               Containers);
}

void SyncTransformList::SendToNewPlayer() {
    ReSyncNow = true;
    DoSyncTransform();
}

void SyncTransformList::syncTransform(const std::vector<TransformContainer>& poses) {
    // Lists of unequal length are matched as far as the shorter one goes: three poses for two
    // members set two.
    for (std::size_t i = 0; i < std::min(poses.size(), SyncTransforms.size()); ++i) {
        SyncTransforms[i]->SyncPosition(poses[i].position);
        SyncTransforms[i]->SyncRotation(poses[i].rotation);
    }
}

} // namespace game
