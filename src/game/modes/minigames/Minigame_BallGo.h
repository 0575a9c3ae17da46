#pragma once

#include "game/modes/minigames/MinigamesMainSystem.h"

namespace game {

/// On the master client, rolls balls into the arena, ever sooner.
class Minigame_BallGo : public MinigamesBaseScript {
public:
    static void Describe(TypeInfo<Minigame_BallGo>& type);

    void Activate() override { ActiveTimeBeforeNextSpawn = DefaultTimeBeforeNextSpawn; }
    void DoUpdate() override;
    void ResetToDefault() override;

    /// The balls' prefabs.
    std::vector<Ref<SceneObject>> BallObjects;
    std::vector<Ref<Transform>> SpawnPoints;
    /// Seconds after the first ball; each ball takes one off.
    float DefaultTimeBeforeNextSpawn = 5;
    std::vector<Ref<SceneObject>> ActivePool;

private:
    void SpawnBall();

    double NextSpawnTime = 0;
    float ActiveTimeBeforeNextSpawn = 0;
};

/// Its owner removes the object for everyone, a while after it has met a trigger with that tag.
class DestroyTimeByTrigger : public Component, public ContactListener {
public:
    static void Describe(TypeInfo<DestroyTimeByTrigger>& type);

    Ref<VelmoraSyncView> RView;
    std::string ColliderTag = "DestroyEnters";
    float TimeToDestroy = 3;

private:
    void OnStart() override { SetEnabled(RView->IsMine()); }
    void OnTriggerEnter(Collider& other) override;
    void DoDestroy();
};

} // namespace game
