#pragma once

#include "core/Math.h"

#include <algorithm>
#include <vector>

namespace engine {

/// The blend of evenly spaced values at `t`, from 0 to 1; `fallback` when there are none.
template <class T>
T Ramp(const std::vector<T>& values, float t, T fallback = {}) {
    if (values.empty()) return fallback;
    const float place = t > 0 ? std::min(t, 1.0f) * static_cast<float>(values.size() - 1) : 0;
    const auto index = static_cast<std::size_t>(place);
    return core::Lerp(values[index], values[std::min(index + 1, values.size() - 1)], place - static_cast<float>(index));
}

} // namespace engine
