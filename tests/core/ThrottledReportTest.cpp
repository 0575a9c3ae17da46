#include "core/ThrottledReport.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace core;
using namespace std::chrono_literals;
using Clock = ThrottledReport::Clock;

struct Told {
    int Count;
    std::string What;
    bool operator==(const Told&) const = default;
};

TEST(ThrottledReport, OneLineASecondForEachKeyAndTheRestCounted) {
    std::vector<Told> told;
    ThrottledReport report([&](int count, const std::string& what) { told.push_back({count, what}); });
    const Clock::time_point start{};
    const auto what = [] { return std::string("bad call from 7"); };

    EXPECT_EQ(report.Take({7, 1}, what, start), 0);
    // The same key within the second is counted; another sender or kind has a line of its own.
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(report.Take({7, 1}, what, start + 100ms));
    EXPECT_EQ(report.Take({8, 1}, what, start + 100ms), 0);
    EXPECT_EQ(report.Take({7, 2}, what, start + 100ms), 0);
    // The next line after the pause says how many were left out before it.
    EXPECT_EQ(report.Take({7, 1}, what, start + 1100ms), 5);
    report.Flush(start + 1200ms);
    EXPECT_TRUE(told.empty());

    // A burst that stops is told once the key has been quiet, and the key is then forgotten.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(report.Take({7, 1}, what, start + 1500ms));
    report.Flush(start + 2200ms);
    EXPECT_EQ(told, (std::vector<Told>{{3, "bad call from 7"}}));
    report.Flush(start + 3300ms);
    EXPECT_EQ(told.size(), 1u);
    EXPECT_EQ(report.Size(), 0u);
}

} // namespace
