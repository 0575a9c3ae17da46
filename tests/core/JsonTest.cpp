#include "core/Json.h"

#include <gmock/gmock.h>

#include <type_traits>
#include <utility>

namespace {

using core::Json;

// A reply that a call returns is a temporary: its list or members must outlive the loop that reads them.
static_assert(!std::is_reference_v<decltype(std::declval<Json>().Items())>);
static_assert(!std::is_reference_v<decltype(std::declval<Json>().Members())>);
static_assert(std::is_lvalue_reference_v<decltype(std::declval<Json&>().Items())>);

Json Reply() {
    return Json::Parse(R"([1, 2, 3])");
}

TEST(Json, ALoopOverTheListOfATemporaryReadsWhatItHeld) {
    std::int64_t sum = 0;
    for (const Json& item : Reply().Items()) sum += item.AsInt();
    EXPECT_EQ(sum, 6);
    Json kept = Reply();
    kept.Items().emplace_back(4);
    EXPECT_EQ(kept.Items().size(), 4u);
}

} // namespace
