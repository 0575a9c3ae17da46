#pragma once

#include <cstdint>

namespace puppet {

/// Allocations through `new` since the process started.
struct AllocationCount {
    std::uint64_t ThisThread = 0;
    std::uint64_t EveryThread = 0;
};

/// Zero under a sanitizer, which counts nothing here.
AllocationCount Allocations();

} // namespace puppet
