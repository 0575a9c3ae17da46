#pragma once

#include <compare>
#include <optional>
#include <string>

namespace game {

/// A date and time on the calendar, in no particular zone. The default is the smallest value, 0001-01-01 00:00:00.
struct DateTime {
    static constexpr double SecondsInDay = 86400;

    static DateTime UtcNow();
    static DateTime Now() { return UtcNow().ToLocalTime(); }
    /// The whole text must match the `strptime` format.
    static std::optional<DateTime> Parse(const std::string& text, const char* format);

    /// Takes this as UTC and converts it to the device's zone.
    DateTime ToLocalTime() const;
    /// Midnight at the start of this day.
    DateTime Date() const;
    /// "05/17/2023 12:34:56".
    std::string ToString() const;

    auto operator<=>(const DateTime&) const = default;

    /// Since the smallest value.
    double Seconds = 0;
};

} // namespace game
