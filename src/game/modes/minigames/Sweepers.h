#pragma once

#include "game/modes/minigames/MinigamesMainSystem.h"

// Hazards that sweep across an arena. The master client moves choppers and lasers; a `SyncTransformList` shows the
// others where they are.
namespace game {

/// One chopper and the two ends of its lane.
struct ChopperObject {
    static void Describe(TypeInfo<ChopperObject>& type);

    Ref<Transform> Movement, DefaultPoint, TargetPoint;
    /// In the air.
    bool Active = false;
};

/// Sends choppers down their lanes and back, a few at a time.
class ChopperMovementAnimator : public MinigamesBaseScript {
public:
    static void Describe(TypeInfo<ChopperMovementAnimator>& type);

    void Activate() override { StartTime = Time::Now() + DefaultTimeBeforeNext; }
    void DoUpdate() override;
    void ResetToDefault() override;

    std::vector<ChopperObject> Choppers;
    /// How many are in the air, and how many may be.
    int ChopperActiveNumber = 0;
    int MaximumChopper = 2;
    /// Seconds before the first one leaves.
    float DefaultTimeBeforeNext = 5;

private:
    Routine Fly(std::size_t index);

    double StartTime = 0;
};

/// A bar that slides to its target, rests, and comes back twice as fast.
class Minigame_JumpLaser : public Component {
public:
    static void Describe(TypeInfo<Minigame_JumpLaser>& type);

    void StartMove(float travelSeconds, float restSeconds);
    /// Puts it back at its start.
    void Stop();

    Ref<Transform> tr, TargetPosition, StartPosition;
    /// On its way.
    bool ActiveNaw = false;

private:
    void OnCreate() override;
    Routine Move(float travelSeconds, float restSeconds);

    Vec3 targetPosition, startPosition;
    RoutineHandle work;
};

/// One entry of the lasers' pool.
struct MG_JumpContainer {
    static void Describe(TypeInfo<MG_JumpContainer>& type);

    Ref<Minigame_JumpLaser> Laser;
};

/// Launches one or two lasers every few seconds, each slower than the one before.
class Minigame_Jump : public MinigamesBaseScript {
public:
    static void Describe(TypeInfo<Minigame_Jump>& type);

    void Activate() override;
    void DoUpdate() override;
    void ResetToDefault() override;
    /// How many lasers are on their way.
    int ActiveCount() const;

    std::vector<MG_JumpContainer> Pool;
    /// The first laser's travel time in seconds, and what each further one adds.
    float DefaultSpeed = 1;
    /// Seconds before the first launch, and of each rest at the far end.
    float WaitTime = 1;
    /// The next laser's travel time.
    float ActiveSpeed = 0;

private:
    Minigame_JumpLaser& PickLaser() const;

    double NextActivateTime = 0;
};

/// Spins a transform while its minigame is on, on each client by itself.
class RotationAnimate : public MinigamesBaseScript {
public:
    static void Describe(TypeInfo<RotationAnimate>& type);

    void DoUpdate() override { TurnTo(RotationNaw + Rotation * Time::Delta()); }
    void ResetToDefault() override { TurnTo({}); }

    Ref<Transform> tr;
    /// Degrees a second.
    Vec3 Rotation{0, 180, 0};
    Vec3 RotationNaw;

private:
    void TurnTo(Vec3 angles);
};

} // namespace game
