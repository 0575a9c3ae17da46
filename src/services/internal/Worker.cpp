/*
 * Runs posted jobs one after another on a single thread, with the lock released during each, so a
 * job may post further ones.
 */
#include "services/internal/Worker.h"

#include "core/Log.h"

namespace services {

Worker::Worker() : thread(&Worker::Run, this) {}

Worker::~Worker() {
    // Stopping is itself a job, so it comes after those already queued and also wakes a thread
    // that waits on an empty queue.
    Post([this] { stopping = true; });
    thread.join();
}

void Worker::Post(std::function<void()> job) {
    std::scoped_lock lock(mutex);
    jobs.push_back(std::move(job));
    wake.notify_one();
}

void Worker::Run() {
    std::unique_lock lock(mutex);
    while (!stopping || !jobs.empty()) {
        wake.wait(lock, [this] { return !jobs.empty(); });
        const std::function<void()> job = std::move(jobs.front());
        jobs.pop_front();
        lock.unlock();
        core::Guarded("a service's thread", job);
        lock.lock();
    }
}

} // namespace services
