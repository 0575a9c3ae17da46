/*
 * Makes the waits and records what a routine is waiting for. An `await_transform` stores either a
 * `Wait` or the inner routine in the promise, and the `Pause` it returns suspends the coroutine
 * unless it is ready. Handles and operations are turned into conditions, so they share the path of
 * `Until`.
 */
#include "engine/scene/Routine.h"

#include "engine/scene/Time.h"
#include "engine/scene/internal/Scheduler.h"

namespace engine {

Wait NextFrame() {
    return Wait(Wait::Kind::Frame);
}

Wait EndOfFrame() {
    return Wait(Wait::Kind::FrameEnd);
}

Wait Seconds(double seconds) {
    // The deadline is fixed when the wait is made: `Seconds(2)` at time 10 ends at 12, even if it
    // is awaited later.
    return Wait(Wait::Kind::GameTime, Time::Now() + seconds);
}

Wait RealSeconds(double seconds) {
    return Wait(Wait::Kind::RealTime, Time::RealNow() + seconds);
}

bool RoutineHandle::IsRunning() const {
    const std::shared_ptr<RoutineRun> running = run.lock();
    return running && !running->Ended;
}

void RoutineHandle::Stop() const {
    // Only sets the flag, since destroying the frame here would break a routine that stops itself.
    if (const std::shared_ptr<RoutineRun> running = run.lock()) running->Ended = true;
}

Routine::~Routine() {
    if (handle) handle.destroy();
}

Routine::Promise& Routine::GetPromise() const {
    return handle.promise();
}

// Moving `Inner` into a local empties it for the next wait and frees the inner routine on leaving,
// also when its error is rethrown.
void Routine::Promise::Pause::await_resume() const {
    if (const std::unique_ptr<Routine> inner = std::move(Waiter->Inner); inner && inner->GetPromise().Error)
        std::rethrow_exception(inner->GetPromise().Error);
}

Routine::Promise::Pause Routine::Promise::await_transform(const Wait& wait) {
    Waiting = wait;
    WaitingSinceFrame = Time::Frame();
    return {this, wait.What == Wait::Kind::Condition && wait.Condition()};
}

Routine::Promise::Pause Routine::Promise::await_transform(Routine&& inner) {
    Inner = std::make_unique<Routine>(std::move(inner));
    return {this, false};
}

Routine::Promise::Pause Routine::Promise::await_transform(const RoutineHandle& other) {
    return await_transform(Wait([other] { return !other.IsRunning(); }));
}

Routine::Promise::Pause Routine::Promise::await_transform(const std::shared_ptr<const Operation>& operation) {
    // A null operation counts as done.
    return await_transform(Wait([operation] { return !operation || operation->IsDone(); }));
}

} // namespace engine
