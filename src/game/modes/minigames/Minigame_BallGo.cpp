/*
 * On the master, DoUpdate spawns one or two balls once the pause is over and fewer than three are
 * in ActivePool. SpawnBall picks prefab and point at random, adds the ball to that pool and sets
 * the next pause. A ball leaves the pool once its object is gone, whether DestroyTimeByTrigger or
 * ResetToDefault removed it.
 */
#include "game/modes/minigames/Minigame_BallGo.h"

#include "game/framework/Virtual.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(Minigame_BallGo, MinigamesBaseScript);
REGISTER_COMPONENT(DestroyTimeByTrigger, Component);

namespace {

/// No more come while this many roll.
constexpr std::size_t EnoughBalls = 3;
constexpr int MostBallsAtOnce = 2;
constexpr float ShortestPause = 1;

} // namespace

void Minigame_BallGo::Describe(TypeInfo<Minigame_BallGo>& type) {
    type.Field("BallObjects", &Minigame_BallGo::BallObjects)
        .Field("SpawnPoints", &Minigame_BallGo::SpawnPoints)
        .Field("DefaultTimeBeforeNextSpawn", &Minigame_BallGo::DefaultTimeBeforeNextSpawn);
}

void Minigame_BallGo::DoUpdate() {
    // The limit is checked before the draw, not for each ball: with two rolling, two more may
    // come, which makes four.
    if (Virtual::isServer() && Time::Now() > NextSpawnTime && ActivePool.size() < EnoughBalls)
        for (int left = Random::Int(1, MostBallsAtOnce + 1); left > 0; --left) SpawnBall();
    std::erase_if(ActivePool, [](const Ref<SceneObject>& ball) { return !ball; });
}

void Minigame_BallGo::SpawnBall() {
    if (SpawnPoints.empty() || BallObjects.empty()) return;
    const Transform& point = *SpawnPoints[Random::Index(SpawnPoints.size())];
    const SceneObject& ball = *BallObjects[Random::Index(BallObjects.size())];
    ActivePool.push_back(Virtual::Instantiate(ball.Name(), point.Position(), point.Rotation()));
    // From a default of 5, the pauses are 5, 4, 3, 2, and then 1 for good. Of two balls spawned
    // together, the second sets the pause, so after the first pair it is 4.
    NextSpawnTime = Time::Now() + ActiveTimeBeforeNextSpawn;
    ActiveTimeBeforeNextSpawn = std::max(ShortestPause, ActiveTimeBeforeNextSpawn - 1);
}

void Minigame_BallGo::ResetToDefault() {
    for (const Ref<SceneObject>& ball : std::exchange(ActivePool, {}))
        if (ball && !ball->IsDoomed()) Virtual::Destroy(ball);
}

void DestroyTimeByTrigger::Describe(TypeInfo<DestroyTimeByTrigger>& type) {
    type.Field("RView", &DestroyTimeByTrigger::RView)
        .Field("ColliderTag", &DestroyTimeByTrigger::ColliderTag)
        .Field("TimeToDestroy", &DestroyTimeByTrigger::TimeToDestroy)
        .Action("DoDestroy", &DestroyTimeByTrigger::DoDestroy);
}

void DestroyTimeByTrigger::OnTriggerEnter(Collider& other) {
    // The first touch sets the time. Later ones neither put it off nor add a second removal.
    if (other.Object().Tag() == ColliderTag && !IsInvoking("DoDestroy")) InvokeAfter("DoDestroy", TimeToDestroy);
}

void DestroyTimeByTrigger::DoDestroy() {
    if (!Object().IsDoomed()) Virtual::Destroy(RView);
}

} // namespace game
