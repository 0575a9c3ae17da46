#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace services {

/// A thread that runs jobs in order. Its destructor finishes the queued ones.
class Worker {
public:
    Worker();
    ~Worker();

    /// An exception of the job is logged.
    void Post(std::function<void()> job);

private:
    void Run();

    std::mutex mutex;
    std::condition_variable wake;
    std::deque<std::function<void()>> jobs;
    bool stopping = false;
    std::thread thread;
};

} // namespace services
