#pragma once

#include <algorithm>
#include <chrono>

namespace core {

/// A bucket that fills at a steady rate up to a most, and from which each use takes its amount: a rate with a burst.
class Allowance {
public:
    using Clock = std::chrono::steady_clock;

    /// Whether `amount` is left now; if so, it is taken. The bucket starts full.
    bool Take(double amount, double perSecond, double most, Clock::time_point now = Clock::now()) {
        if (left < 0) {
            left = most;
        } else {
            const double seconds = std::max(0.0, std::chrono::duration<double>(now - filled).count());
            left = std::min(most, left + seconds * perSecond);
        }
        filled = now;
        if (amount > left) return false;
        left -= amount;
        return true;
    }

    /// Whether `amount` would be left now, taking nothing.
    bool Holds(double amount, double perSecond, double most, Clock::time_point now = Clock::now()) const {
        if (left < 0) return amount <= most;
        const double seconds = std::max(0.0, std::chrono::duration<double>(now - filled).count());
        return amount <= std::min(most, left + seconds * perSecond);
    }

private:
    double left = -1;
    Clock::time_point filled;
};

} // namespace core
