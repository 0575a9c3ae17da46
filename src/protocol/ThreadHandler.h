#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace protocol {

/// Spreads the ticks still due over the rest of each second. Times are in units of 100 ns.
class TickPacer {
public:
    static constexpr std::int64_t SecondTime = 10'000'000;

    /// Call before a tick's work.
    void Begin();

    /// Call after it; returns the whole milliseconds to sleep.
    std::int64_t End(std::int64_t workTime);

    std::atomic<std::int64_t> TickRate = 0;
    std::atomic<std::int64_t> TPS = 0;
    std::atomic<std::int64_t> AverageTickTime = 0;
    std::atomic<std::int64_t> AverageSleepTime = 0;

private:
    std::int64_t timePassed = 0;
    std::int64_t iterationCount = 1;
    std::int64_t totalSleepTime = 0;
    std::int64_t totalWorkTime = 0;
    std::int64_t averageWorkTime = 0;
};

/// What a `ThreadHandler` runs.
enum class ThreadType { Action, Task, Function };

/// Runs a fixed list of work on a thread of its own, a set number of times a second, from construction until `Stop`.
class ThreadHandler {
public:
    using Action = std::function<void()>;
    using Task = std::function<std::future<void>()>;

    ThreadHandler(std::string name, std::vector<Action> actions, std::int64_t tickRate);

    /// Each task is waited for before the next begins.
    static std::unique_ptr<ThreadHandler> ForTasks(std::string name, std::vector<Task> tasks, std::int64_t tickRate);

    /// Stops it, and waits until the tick under way has ended, unless called from the handler's own work.
    ~ThreadHandler();
    ThreadHandler(const ThreadHandler&) = delete;
    ThreadHandler& operator=(const ThreadHandler&) = delete;

    /// Ends the loop after its current tick and waits at most a second for that. Any thread may call it, repeatedly.
    void Stop();

    bool IsWorking() const;
    const std::string& Name() const;
    protocol::ThreadType ThreadType() const { return type; }

    /// The tick rate and how well it is kept.
    TickPacer& Pace();

private:
    struct Loop;

    protocol::ThreadType type = protocol::ThreadType::Action;
    std::shared_ptr<Loop> loop;
    std::thread thread;
};

/// The two flags of a network handler; any thread may use them.
class BaseHandler {
public:
    std::atomic<bool> IsEnabled = true;
    std::atomic<bool> IsWorking = false;
};

} // namespace protocol
