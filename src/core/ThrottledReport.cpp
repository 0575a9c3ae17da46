/*
 * Keeps one entry per key with the time of its last line and a count of those held back since.
 * `Take` decides at the moment of a complaint, while `Flush` has to be called from time to time to
 * tell and drop quiet keys.
 */
#include "core/ThrottledReport.h"

namespace core {

ThrottledReport::ThrottledReport(std::function<void(int, const std::string&)> tellLeftOut, Clock::duration pause)
    : tellLeftOut(std::move(tellLeftOut)), pause(pause) {}

std::optional<int> ThrottledReport::Take(Key key, const std::function<std::string()>& what, Clock::time_point now) {
    const auto found = lines.find(key);
    if (found != lines.end() && now - found->second.Written < pause) {
        ++found->second.LeftOut;
        return std::nullopt;
    }
    const int leftOut = found == lines.end() ? 0 : found->second.LeftOut;
    lines.insert_or_assign(key, Line{now, 0, what()});
    return leftOut;
}

void ThrottledReport::Flush(Clock::time_point now) {
    for (auto entry = lines.begin(); entry != lines.end();) {
        Line& line = entry->second;
        if (now - line.Written < pause) {
            ++entry;
        } else if (line.LeftOut <= 0) {
            entry = lines.erase(entry);
        } else {
            tellLeftOut(line.LeftOut, line.What);
            // Telling counts as a written line, so the key stays for another pause before it is
            // erased.
            line.Written = now;
            line.LeftOut = 0;
            ++entry;
        }
    }
}

} // namespace core
