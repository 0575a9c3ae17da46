/*
 * Carries work from other threads into the component's update. DoInvokeIndependent only stores the
 * action under a lock; OnUpdate later takes a batch from each queue, the independent one first,
 * and runs it. The queues belong to the file rather than the component, so actions added before
 * the component exists wait for it.
 */
#include "game/framework/ThreadHelper.h"

#include "game/framework/Singleton.h"

#include <deque>
#include <mutex>

namespace game {
namespace {

using DataInvoke = std::function<void()>;

class SafeInvokeQueue {
public:
    void Add(DataInvoke item) {
        std::scoped_lock lock(mutex);
        Arrow.push_back(std::move(item));
    }

    /// Takes the next batch. Slow frames take more, so that a backlog clears in fewer of them.
    std::vector<DataInvoke> GetArray() {
        std::scoped_lock lock(mutex);
        if (Arrow.empty()) return {};
        // A frame of 0.05 s is 20 fps, which gives 60 / 20 * 60 = 180 calls.
        if (const float fps = 1 / Time::Delta(); fps < SlowFPS) MaximumDo = TruncateToInt(GoodFPS / fps * GoodDo);
        // With 500 waiting and a limit of 60, half the queue goes: 250. With 40 waiting, all 40
        // go.
        const auto end = Arrow.begin() + std::min(std::ssize(Arrow), std::max(MaximumDo, std::ssize(Arrow) / 2));
        std::vector<DataInvoke> batch(std::make_move_iterator(Arrow.begin()), std::make_move_iterator(end));
        Arrow.erase(Arrow.begin(), end);
        return batch;
    }

private:
    static constexpr float GoodFPS = 60;
    static constexpr float SlowFPS = 30;
    static constexpr int GoodDo = 60;

    std::mutex mutex;
    std::deque<DataInvoke> Arrow;
    std::ptrdiff_t MaximumDo = GoodDo;
};

SafeInvokeQueue InvokeList;
SafeInvokeQueue InvokeListIndependent;

void RunBatch(SafeInvokeQueue& queue) {
    Guarded("a call from another thread", [&] {
        // GetArray has released the lock by now, so an item can add more without a deadlock; those
        // for the same queue wait for a later batch.
        for (const DataInvoke& item : queue.GetArray()) {
            if (&queue == &InvokeList) Log::Info("Invoked");
            item();
        }
    });
}

} // namespace

REGISTER_COMPONENT(ThreadHelper, Component);

void ThreadHelper::DoInvokeIndependent(std::function<void()> action, bool independent) {
    (independent ? InvokeListIndependent : InvokeList).Add(std::move(action));
}

void ThreadHelper::OnCreate() {
    RegisterForTheRun(instance, *this);
}

void ThreadHelper::OnUpdate() {
    RunBatch(InvokeListIndependent);
    RunBatch(InvokeList);
    SessionTimePlayed += Time::Delta();
}

} // namespace game
