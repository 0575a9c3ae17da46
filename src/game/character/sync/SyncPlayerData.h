#pragma once

#include "game/character/sync/SyncTransformBase.h"

namespace game {

class Controller;
class MouseLock;

/// A character's poses, together with the input that animates its remote copies.
class SyncPlayerData : public SyncTransformList {
public:
    static void Describe(TypeInfo<SyncPlayerData>& type);

    Ref<MouseLock> YMouseLock;
    Ref<Controller> PlayerController;

private:
    bool AreWeNeedReSync() override;
    void DoSyncTransform() override;
    void SendToNewPlayer() override;
    void syncTransformWithData(const std::vector<TransformContainer>& poses, const AdditiveDataContainer& data);
};

} // namespace game
