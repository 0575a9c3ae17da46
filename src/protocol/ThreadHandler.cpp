#include "protocol/ThreadHandler.h"

#include "core/Log.h"

#include <condition_variable>
#include <pthread.h>

namespace protocol {
namespace {

using Clock = std::chrono::steady_clock;
using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, TickPacer::SecondTime>>;

constexpr std::int64_t MillisecondTime = TickPacer::SecondTime / 1000;
constexpr std::chrono::seconds StopPatience{1};
constexpr std::size_t MaxThreadNameLength = 15;

} // namespace

void TickPacer::Begin() {
    ++iterationCount;
    averageWorkTime = totalWorkTime / iterationCount;
    if (timePassed <= SecondTime && iterationCount < TickRate) return;
    TPS = iterationCount;
    totalSleepTime = totalWorkTime = timePassed = 0;
    iterationCount = 1;
}

std::int64_t TickPacer::End(std::int64_t workTime) {
    totalWorkTime += workTime;
    timePassed += workTime;
    const std::int64_t ticksDue = TickRate - iterationCount;
    const std::int64_t share = timePassed >= SecondTime || ticksDue == 0 ? 0 : (SecondTime - timePassed) / ticksDue;
    AverageTickTime = totalWorkTime / iterationCount;
    AverageSleepTime = totalSleepTime / iterationCount;

    const std::int64_t sleep = share - averageWorkTime;
    if (sleep < 1) return 0;
    totalSleepTime += sleep;
    timePassed += sleep;
    return sleep / MillisecondTime;
}

/// Shared with the thread, which may outlive a handler that is destroyed from one of its own actions.
struct ThreadHandler::Loop {
    std::string Name;
    std::vector<Action> Actions;
    TickPacer Pace;
    std::mutex Sync;
    std::condition_variable Changed;
    std::thread::id Worker;
    bool IsWorking = true;
    bool HasEnded = false;

    void Tick() {
        pthread_setname_np(pthread_self(), Name.substr(0, MaxThreadNameLength).c_str());
        std::unique_lock lock(Sync);
        Worker = std::this_thread::get_id();
        while (IsWorking) {
            lock.unlock();
            Pace.Begin();
            const auto start = Clock::now();
            Work();
            const std::int64_t sleep = Pace.End(std::chrono::duration_cast<Ticks>(Clock::now() - start).count());
            lock.lock();
            Changed.wait_for(lock, std::chrono::milliseconds(sleep), [this] { return !IsWorking; });
        }
        HasEnded = true;
        Changed.notify_all();
    }

    void Work() const {
        try {
            for (const Action& action : Actions) {
                if (action)
                    action();
                else
                    core::Log::Error("ThreadHandler action act.Invoke(); is null!");
            }
        } catch (const std::exception& error) {
            core::Log::Error("Thread error {}\n{}", Name, error.what());
        }
    }
};

ThreadHandler::ThreadHandler(std::string name, std::vector<Action> actions, std::int64_t tickRate)
    : loop(std::make_shared<Loop>()) {
    loop->Name = std::move(name);
    loop->Actions = std::move(actions);
    loop->Pace.TickRate = tickRate;
    thread = std::thread([loop = loop] { loop->Tick(); });
}

std::unique_ptr<ThreadHandler> ThreadHandler::ForTasks(std::string name, std::vector<Task> tasks,
                                                       std::int64_t tickRate) {
    std::vector<Action> actions;
    for (Task& task : tasks)
        actions.emplace_back([task = std::move(task)] {
            if (task)
                task().get();
            else
                core::Log::Error("ThreadHandler task act.Invoke(); is null!");
        });
    auto handler = std::make_unique<ThreadHandler>(std::move(name), std::move(actions), tickRate);
    handler->type = protocol::ThreadType::Task;
    return handler;
}

ThreadHandler::~ThreadHandler() {
    Stop();
    bool fromItsOwnWork = false;
    {
        const std::lock_guard lock(loop->Sync);
        fromItsOwnWork = loop->Worker == std::this_thread::get_id();
    }
    // The work uses what the handler's owner lets go of next, so a tick still under way, which a busy machine can
    // stretch past the second that `Stop` waits, is waited for to its end. Work that drops its own handler cannot be.
    if (fromItsOwnWork)
        thread.detach();
    else
        thread.join();
}

void ThreadHandler::Stop() {
    std::unique_lock lock(loop->Sync);
    loop->IsWorking = false;
    loop->Changed.notify_all();
    if (loop->Worker != std::this_thread::get_id())
        loop->Changed.wait_for(lock, StopPatience, [this] { return loop->HasEnded; });
}

bool ThreadHandler::IsWorking() const {
    const std::lock_guard lock(loop->Sync);
    return loop->IsWorking;
}

const std::string& ThreadHandler::Name() const {
    return loop->Name;
}

TickPacer& ThreadHandler::Pace() {
    return loop->Pace;
}

} // namespace protocol
