#pragma once

#include "core/Bytes.h"

#include <cstdint>

/// Random numbers for play, from one generator for each thread.
namespace core::Random {

void Seed(std::uint64_t seed);

/// From `min` up to but not including `end`; `min` when that range is empty.
int Int(int min, int end);

/// An index into a list of that size; 0 for an empty list.
std::size_t Index(std::size_t size);

/// Between the two bounds, given in either order.
float Float(float from = 0, float to = 1);

/// Unpredictable bytes from the operating system, for keys and IDs.
Bytes SecureBytes(std::size_t count);

} // namespace core::Random
