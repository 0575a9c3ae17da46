#pragma once

#include "game/character/sync/NetworkValueTypes.h"
#include "network/VelmoraSyncView.h"

namespace game {

/// Sends a transform's local pose from its owner when it changes, and eases the other copies to it.
class SyncTransformBase : public Component {
public:
    static void Describe(TypeInfo<SyncTransformBase>& type);

    /// Sets the target of a remote copy. Values that are no pose are ignored.
    void SyncPosition(Vec3 value);
    void SyncRotation(Quat value);

    Ref<VelmoraSyncView> RView;
    Ref<Transform> tr;
    /// Seconds between sends.
    float UpdateRate = 0.1f;

protected:
    void OnStart() override;
    bool HasMoved() const;
    bool HasTurned() const;

    TransformContainer synced;

private:
    void OnUpdate() override;
    void NoUpdate();
    void SendToNewPlayer();

    TransformContainer start;
    TransformContainer target;
    /// When each target arrived; empty before the first.
    std::optional<double> StartTimePosition, StartTimeRotation;
    bool lastUnreliablePosition = false;
    bool lastUnreliableRotation = false;
};

/// A member of a `SyncTransformList`, which sends for it.
class SyncTransformListed : public SyncTransformBase {
public:
    bool HasChanged() const { return HasMoved() || HasTurned(); }
    /// The current pose, which from now on counts as sent.
    TransformContainer TakePose() { return synced = {tr->LocalPosition(), tr->LocalRotation()}; }

private:
    void OnStart() override {}
};

/// Sends the poses of several transforms in one call.
class SyncTransformList : public Component {
public:
    static void Describe(TypeInfo<SyncTransformList>& type);

    Ref<VelmoraSyncView> RView;
    std::vector<Ref<SyncTransformListed>> SyncTransforms;
    float UpdateRate = 0.1f;

protected:
    /// Whether this tick must send whatever the poses do.
    virtual bool AreWeNeedReSync() { return false; }
    virtual void DoSyncTransform();
    virtual void SendToNewPlayer();
    void NoUpdate();
    void syncTransform(const std::vector<TransformContainer>& poses);

    std::vector<TransformContainer> Containers;
    bool ReSyncNow = false;

private:
    void OnStart() override;
    void FillContainers();

    bool lastSyncedUnreliable = false;
};

} // namespace game
