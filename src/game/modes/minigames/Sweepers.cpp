/*
 * Choppers and lasers share one motion, ThereAndBack, built from two Slides with a rest between.
 * The master's DoUpdate picks an idle one and starts its routine, which holds a busy flag until
 * the object is home again. Those flags limit how many move at once and steer the choice of the
 * next. RotationAnimate uses no routine and simply adds to its angle each frame.
 */
#include "game/modes/minigames/Sweepers.h"

#include "game/framework/Virtual.h"

#include <algorithm>

namespace game {

REGISTER_COMPONENT(ChopperMovementAnimator, MinigamesBaseScript);
REGISTER_COMPONENT(Minigame_JumpLaser, Component);
REGISTER_COMPONENT(Minigame_Jump, MinigamesBaseScript);
REGISTER_COMPONENT(RotationAnimate, MinigamesBaseScript);

namespace {

constexpr float ChopperOutSeconds = 5, ChopperRestSeconds = 1, ChopperBackSeconds = 2;
constexpr float SecondsBetweenLaunches = 5;
constexpr int MostLasersAtLaunch = 2;

// The arguments are taken by value because the routine outlives the call that starts it, and
// references could dangle. The position comes from the clock, not from steps: 2 seconds into a
// slide of 5, it is 0.4 of the way, whatever the frame rate.
Routine Slide(Ref<Transform> moved, Vec3 from, Vec3 to, float seconds) {
    for (const double start = Time::Now(); Time::Now() < start + seconds;) {
        moved->SetPosition(Lerp(from, to, static_cast<float>(Time::Now() - start) / seconds));
        co_await NextFrame();
    }
    // The last frame of the loop falls short of the end, so the end is set exactly. With zero
    // seconds the loop is skipped, and with it the division.
    moved->SetPosition(to);
}

Routine ThereAndBack(Ref<Transform> moved, Vec3 home, Vec3 target, float out, float rest, float back) {
    co_await Slide(moved, home, target, out);
    co_await Seconds(rest);
    co_await Slide(moved, target, home, back);
}

} // namespace

void ChopperObject::Describe(TypeInfo<ChopperObject>& type) {
    type.Field("Movement", &ChopperObject::Movement)
        .Field("DefaultPoint", &ChopperObject::DefaultPoint)
        .Field("TargetPoint", &ChopperObject::TargetPoint);
}

void ChopperMovementAnimator::Describe(TypeInfo<ChopperMovementAnimator>& type) {
    type.Field("Choppers", &ChopperMovementAnimator::Choppers)
        .Field("MaximumChopper", &ChopperMovementAnimator::MaximumChopper)
        .Field("DefaultTimeBeforeNext", &ChopperMovementAnimator::DefaultTimeBeforeNext)
        .State("ChopperActiveNumber", &ChopperMovementAnimator::ChopperActiveNumber);
}

void ChopperMovementAnimator::DoUpdate() {
    // StartTime delays only the first flight. After that, one may leave in any frame in which
    // fewer than MaximumChopper are out.
    if (!Virtual::isServer() || Time::Now() <= StartTime || ChopperActiveNumber >= MaximumChopper) return;
    const std::size_t index = Random::Index(Choppers.size());
    // A draw that hits a flying chopper starts nothing, and the next frame draws again.
    if (!Choppers.empty() && !Choppers[index].Active) Start(Fly(index));
}

Routine ChopperMovementAnimator::Fly(std::size_t index) {
    // The copy keeps the transforms at hand while the routine is suspended. Active has to be
    // written through the index, since the copy's flag is not the one DoUpdate reads. A flight
    // takes 5 + 1 + 2 = 8 seconds.
    const ChopperObject chopper = Choppers[index];
    Choppers[index].Active = true;
    ++ChopperActiveNumber;
    co_await ThereAndBack(chopper.Movement, chopper.DefaultPoint->Position(), chopper.TargetPoint->Position(),
                          ChopperOutSeconds, ChopperRestSeconds, ChopperBackSeconds);
    Choppers[index].Active = false;
    --ChopperActiveNumber;
}

void ChopperMovementAnimator::ResetToDefault() {
    for (ChopperObject& chopper : Choppers) {
        chopper.Movement->SetPosition(chopper.DefaultPoint->Position());
        chopper.Active = false;
    }
}

void Minigame_JumpLaser::Describe(TypeInfo<Minigame_JumpLaser>& type) {
    type.Field("tr", &Minigame_JumpLaser::tr)
        .Field("TargetPosition", &Minigame_JumpLaser::TargetPosition)
        .Field("StartPosition", &Minigame_JumpLaser::StartPosition)
        .State("ActiveNaw", &Minigame_JumpLaser::ActiveNaw);
}

void Minigame_JumpLaser::OnCreate() {
    // Both ends are read once, so they stay fixed even if the markers move later.
    targetPosition = TargetPosition->Position();
    startPosition = StartPosition->Position();
}

void Minigame_JumpLaser::StartMove(float travelSeconds, float restSeconds) {
    // Two routines at once would pull the same transform to different places.
    work.Stop();
    work = Start(Move(travelSeconds, restSeconds));
}

Routine Minigame_JumpLaser::Move(float travelSeconds, float restSeconds) {
    ActiveNaw = true;
    // With a travel of 3 and a rest of 1, the laser is out for 3, still for 1 and back in 1.5, so
    // it is busy for 5.5 seconds.
    co_await ThereAndBack(tr, startPosition, targetPosition, travelSeconds, restSeconds, travelSeconds / 2);
    ActiveNaw = false;
}

void Minigame_JumpLaser::Stop() {
    work.Stop();
    tr->SetPosition(startPosition);
    // A stopped routine never reaches its own last line, so the flag is cleared here.
    ActiveNaw = false;
}

void MG_JumpContainer::Describe(TypeInfo<MG_JumpContainer>& type) {
    type.Field("Laser", &MG_JumpContainer::Laser);
}

void Minigame_Jump::Describe(TypeInfo<Minigame_Jump>& type) {
    type.Field("Pool", &Minigame_Jump::Pool)
        .Field("DefaultSpeed", &Minigame_Jump::DefaultSpeed)
        .Field("WaitTime", &Minigame_Jump::WaitTime)
        .State("ActiveCount", [](Minigame_Jump& self) { return self.ActiveCount(); });
}

int Minigame_Jump::ActiveCount() const {
    return static_cast<int>(std::ranges::count_if(Pool, [](const auto& entry) { return entry.Laser->ActiveNaw; }));
}

void Minigame_Jump::Activate() {
    ActiveSpeed = DefaultSpeed;
    NextActivateTime = Time::Now() + WaitTime;
}

void Minigame_Jump::DoUpdate() {
    // One laser may still be moving at a launch, so up to three can be on their way together.
    if (!Virtual::isServer() || Pool.empty() || Time::Now() <= NextActivateTime || ActiveCount() > 1) return;
    for (int left = Random::Int(1, MostLasersAtLaunch + 1); left > 0; --left) {
        PickLaser().StartMove(ActiveSpeed, WaitTime);
        // ActiveSpeed is a travel time, so a larger value is slower. With a DefaultSpeed of 1, the
        // lasers take 1, 2, 3 seconds and so on.
        ActiveSpeed += DefaultSpeed;
    }
    NextActivateTime = Time::Now() + SecondsBetweenLaunches;
}

// The pool must not be empty. A busy draw gives way to the first idle laser. If all are busy, the
// drawn one is returned, and StartMove sends it off again from its start.
Minigame_JumpLaser& Minigame_Jump::PickLaser() const {
    Minigame_JumpLaser& drawn = *Pool[Random::Index(Pool.size())].Laser;
    if (!drawn.ActiveNaw) return drawn;
    const auto idle = std::ranges::find_if(Pool, [](const auto& entry) { return !entry.Laser->ActiveNaw; });
    return idle == Pool.end() ? drawn : *idle->Laser;
}

void Minigame_Jump::ResetToDefault() {
    if (!Virtual::isServer()) return;
    for (const MG_JumpContainer& entry : Pool)
        if (entry.Laser->ActiveNaw) entry.Laser->Stop();
    ActiveSpeed = DefaultSpeed;
}

void RotationAnimate::Describe(TypeInfo<RotationAnimate>& type) {
    type.Field("tr", &RotationAnimate::tr)
        .Field("Rotation", &RotationAnimate::Rotation)
        .State("RotationNaw", &RotationAnimate::RotationNaw);
}

void RotationAnimate::TurnTo(Vec3 angles) {
    // The angle is kept here and not read back from the transform, because one rotation can have
    // several sets of Euler angles. At 180 degrees a second, a frame of 0.02 seconds adds 3.6.
    RotationNaw = angles;
    tr->SetLocalEuler(angles);
}

} // namespace game
