/*
 * Tests the worker that repeats its actions at a given rate, and the pacer that works out the wait
 * after each tick. The pacer is fed work times directly, so its test does not sleep. The others
 * run real threads and share atomics with them, polling until the worker has got far enough.
 */
#include "protocol/ThreadHandler.h"

#include "core/Log.h"
#include "support/PollUntil.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

namespace {

using namespace protocol;

// One whole tick: `Begin` has to come before `End`, which returns the time still to wait after the
// given work.
std::int64_t Tick(TickPacer& pacer, std::int64_t workTime = 0) {
    pacer.Begin();
    return pacer.End(workTime);
}

TEST(WorkerThread, SpreadsEachSecondOverItsTicks) {
    TickPacer pacer;
    pacer.TickRate = 30;
    for (int tick = 0; tick < 28; ++tick) EXPECT_EQ(Tick(pacer), 35);
    // The rate is published once a second's worth of ticks is complete, so it is still 0 after 28
    // of them.
    EXPECT_EQ(pacer.TPS, 0);
    for (int tick = 0; tick < 29; ++tick) EXPECT_EQ(Tick(pacer), 34);
    EXPECT_EQ(pacer.TPS, 30);

    // Work that outlasts a whole second leaves nothing to wait for. The overrun also pulls the
    // reported rate down, to 2 after one more tick.
    EXPECT_EQ(Tick(pacer, TickPacer::SecondTime + 1), 0);
    Tick(pacer);
    EXPECT_EQ(pacer.TPS, 2);
    pacer.TickRate = 1;
    EXPECT_EQ(Tick(pacer), 0);
}

TEST(WorkerThread, GoesOnAfterAnErrorAndCanStopItself) {
    const core::LogRecorder log;
    // The worker can tick before the constructor has returned and the pointer is set. Until then
    // the action throws, and does not call `Stop` through null.
    std::atomic<ThreadHandler*> self = nullptr;
    const auto failOrStop = [&] {
        if (log.Count("Thread error Worker\nbroken") < 2 || !self) throw std::runtime_error("broken");
        self.load()->Stop();
    };
    ThreadHandler handler("Worker", {nullptr, failOrStop}, 200);
    self = &handler;
    ASSERT_TRUE(support::PollUntil([&] { return !handler.IsWorking(); }));
    handler.Stop();
    // The null action is reported on each tick and does not keep the next one from running: two
    // failing ticks and the stopping one make at least three.
    EXPECT_GE(log.Count("ThreadHandler action act.Invoke(); is null!"), 3);
}

TEST(WorkerThread, AHandlerThatGoesMidTickWaitsForTheTickToEnd) {
    // What the work uses belongs to the handler's owner, who lets go of it once the handler is gone, as the network
    // does with its connections; a tick can outlast the second that `Stop` waits on a busy machine.
    auto used = std::make_unique<std::string>("still here");
    std::atomic<bool> ticking = false;
    std::string seen;
    {
        const ThreadHandler handler("Slow", {[&] {
                                        ticking = true;
                                        std::this_thread::sleep_for(std::chrono::milliseconds(1500));
                                        seen = *used;
                                    }},
                                    30);
        // Without this wait the scope could close before the tick had begun, and there would be
        // nothing to outlast.
        ASSERT_TRUE(support::PollUntil([&] { return ticking.load(); }));
    }
    // Had the destructor returned early, the tick would now read a string that is gone.
    used.reset();
    EXPECT_EQ(seen, "still here");
}

TEST(WorkerThread, WaitsForEachTask) {
    std::atomic<int> runs = 0;
    // A deferred task runs only when somebody waits for its future, so `runs` grows only if the
    // handler waits for what the action returns.
    const auto handler =
        ThreadHandler::ForTasks("Tasks", {[&] { return std::async(std::launch::deferred, [&] { ++runs; }); }}, 200);
    EXPECT_TRUE(support::PollUntil([&] { return runs >= 2; }));
}

} // namespace
