#pragma once

#include "game/Game.h"

namespace game {

/// Runs, on the main thread, the calls that other threads hand to it, and counts the time played.
class ThreadHelper : public Component {
public:
    static inline Ref<ThreadHelper> instance;

    /// From any thread. A call that throws is logged and takes the rest of its batch with it.
    static void DoInvoke(std::function<void()> action) { DoInvokeIndependent(std::move(action), false); }
    /// Independent calls have a queue of their own, which is served first.
    static void DoInvokeIndependent(std::function<void()> action, bool independent);

    /// The seconds played in this run.
    static float GetTotalTimePlayed() { return SessionTimePlayed + PreviousTimePlayed; }
    static void SetTotalTimePlayed(float previous) { PreviousTimePlayed = previous; }
    /// The same in whole seconds.
    static std::int64_t GetTotalTimePlayedTimeSpan() { return TruncateToInt(GetTotalTimePlayed()); }

private:
    void OnCreate() override;
    void OnUpdate() override;

    static inline float SessionTimePlayed = 0;
    static inline float PreviousTimePlayed = 0;
};

} // namespace game
