#include "protocol/ThreadHandler.h"

#include "core/Log.h"
#include "support/PollUntil.h"

#include <gtest/gtest.h>

namespace {

using namespace protocol;

std::int64_t Tick(TickPacer& pacer, std::int64_t workTime = 0) {
    pacer.Begin();
    return pacer.End(workTime);
}

TEST(WorkerThread, SpreadsEachSecondOverItsTicks) {
    TickPacer pacer;
    pacer.TickRate = 30;
    for (int tick = 0; tick < 28; ++tick) EXPECT_EQ(Tick(pacer), 35);
    EXPECT_EQ(pacer.TPS, 0);
    for (int tick = 0; tick < 29; ++tick) EXPECT_EQ(Tick(pacer), 34);
    EXPECT_EQ(pacer.TPS, 30);

    EXPECT_EQ(Tick(pacer, TickPacer::SecondTime + 1), 0);
    Tick(pacer);
    EXPECT_EQ(pacer.TPS, 2);
    pacer.TickRate = 1;
    EXPECT_EQ(Tick(pacer), 0);
}

TEST(WorkerThread, GoesOnAfterAnErrorAndCanStopItself) {
    const core::LogRecorder log;
    std::atomic<ThreadHandler*> self = nullptr;
    const auto failOrStop = [&] {
        if (log.Count("Thread error Worker\nbroken") < 2 || !self) throw std::runtime_error("broken");
        self.load()->Stop();
    };
    ThreadHandler handler("Worker", {nullptr, failOrStop}, 200);
    self = &handler;
    ASSERT_TRUE(support::PollUntil([&] { return !handler.IsWorking(); }));
    handler.Stop();
    EXPECT_GE(log.Count("ThreadHandler action act.Invoke(); is null!"), 3);
}

TEST(WorkerThread, WaitsForEachTask) {
    std::atomic<int> runs = 0;
    const auto handler =
        ThreadHandler::ForTasks("Tasks", {[&] { return std::async(std::launch::deferred, [&] { ++runs; }); }}, 200);
    EXPECT_TRUE(support::PollUntil([&] { return runs >= 2; }));
}

} // namespace
