/*
 * Converts between Unix time and a count of seconds from 0001-01-01, leaving the calendar work to
 * the C library.
 */
#include "game/framework/DateTime.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <ctime>

namespace game {
namespace {

constexpr double SecondsTo1970 = 62135596800;
constexpr double SecondsTo10000 = 315537897600;

DateTime FromUnix(std::time_t time) {
    return {static_cast<double>(time) + SecondsTo1970};
}

std::time_t ToUnix(DateTime time) {
    return static_cast<std::time_t>(std::clamp(time.Seconds, 0.0, SecondsTo10000) - SecondsTo1970);
}

} // namespace

DateTime DateTime::UtcNow() {
    return FromUnix(std::time(nullptr));
}

std::optional<DateTime> DateTime::Parse(const std::string& text, const char* format) {
    std::tm parts{};
    // strptime returns null on a mismatch and otherwise the first unread character, so this one
    // comparison also refuses trailing text.
    if (strptime(text.c_str(), format, &parts) != text.c_str() + text.size()) return std::nullopt;
    return FromUnix(timegm(&parts));
}

DateTime DateTime::ToLocalTime() const {
    const std::time_t time = ToUnix(*this);
    std::tm parts{};
    localtime_r(&time, &parts);
    // tm_gmtoff is the offset in force at that moment, summer time included: 7200 for a zone two
    // hours ahead. A second call would shift the time again.
    return {Seconds + static_cast<double>(parts.tm_gmtoff)};
}

DateTime DateTime::Date() const {
    // 90000 s is about 1.04 days, floored to 1, which gives 86400.
    return {std::floor(Seconds / SecondsInDay) * SecondsInDay};
}

std::string DateTime::ToString() const {
    const std::time_t time = ToUnix(*this);
    std::tm parts{};
    gmtime_r(&time, &parts);
    return fmt::format("{:02}/{:02}/{:04} {:02}:{:02}:{:02}", parts.tm_mon + 1, parts.tm_mday, parts.tm_year + 1900,
                       parts.tm_hour, parts.tm_min, parts.tm_sec);
}

} // namespace game
