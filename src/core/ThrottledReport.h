#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace core {

/// Keeps the log readable under a stream of the same complaint: for each key (a sender and a kind of trouble) a line
/// may be written once a second, and those left out in between are counted and told by the next line of that key, or
/// by `Flush` once the key has been quiet for a second. A key is forgotten once it has been quiet and told, so the
/// table holds only the keys of the last second or so.
class ThrottledReport {
public:
    using Clock = std::chrono::steady_clock;

    struct Key {
        std::uint64_t Sender = 0;
        std::uint64_t Kind = 0;
        auto operator<=>(const Key&) const = default;
    };

    /// `tellLeftOut(count, what)` writes the line for those left out of a key that has gone quiet, `what` being the
    /// description given with the key's last written line.
    explicit ThrottledReport(std::function<void(int, const std::string&)> tellLeftOut,
                             Clock::duration pause = std::chrono::seconds(1));

    /// Whether a line for `key` is due now. If it is, returns how many were left out since the key's last line, and
    /// keeps `what()` for a later `Flush`; the caller writes its line. If not, counts one more left out.
    std::optional<int> Take(Key key, const std::function<std::string()>& what, Clock::time_point now = Clock::now());

    /// Tells the counts of keys that have been quiet for the pause, and forgets keys with nothing left to tell.
    void Flush(Clock::time_point now = Clock::now());

    /// How many keys are remembered.
    std::size_t Size() const { return lines.size(); }

private:
    struct Line {
        Clock::time_point Written;
        int LeftOut = 0;
        std::string What;
    };

    std::function<void(int, const std::string&)> tellLeftOut;
    Clock::duration pause;
    std::map<Key, Line> lines;
};

} // namespace core
