#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace support {

/// Runs `step` until it returns true, for what takes real time; false when ten seconds were not enough.
inline bool PollUntil(const std::function<bool()>& step) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!step()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

} // namespace support
