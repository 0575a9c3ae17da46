#pragma once

#include "game/Game.h"
#include "network/VelmoraSyncView.h"

namespace engine {
class AnimationPlayer;
}

namespace game {

/// Restarts a looping animation for newcomers when the master's loop comes round.
class SyncAnimationBase : public Component {
public:
    static void Describe(TypeInfo<SyncAnimationBase>& type);

    Ref<VelmoraSyncView> RView;
    Ref<AnimationPlayer> Animation;

private:
    void OnCreate() override;
    void DoSyncAnimation();
    void SyncRequestAnimationStart() { HasRequest = true; }
    void SyncAnimationStart();

    bool HasRequest = false;
};

/// Switches an object off for its owner (`isMine`), or for everybody else.
class DisableByMine : public Component {
public:
    static void Describe(TypeInfo<DisableByMine>& type);

    bool isMine = false;
    Ref<VelmoraSyncView> RView;
    Ref<SceneObject> Target;

private:
    void OnStart() override;
};

} // namespace game
