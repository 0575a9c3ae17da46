#pragma once

#include "game/framework/Virtual.h"

namespace game {

/// The first record whose `Platform` is the running one, else the first. Throws for an empty list.
template <class Records>
auto& ForPlatform(Records& records) {
    for (auto& record : records)
        if (record.Platform == Virtual::Platform) return record;
    return records.at(0);
}

/// The same, leaving only that record's `All` object shown.
template <class Records>
auto& ShowForPlatform(Records& records) {
    auto& chosen = ForPlatform(records);
    for (auto& record : records) record.All->SetActive(record.All == chosen.All);
    return chosen;
}

} // namespace game
