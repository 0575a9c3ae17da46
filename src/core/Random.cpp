/*
 * Draws play numbers from a seedable generator and secure bytes from libsodium, which Seed does
 * not affect.
 */
#include "core/Random.h"

#include <sodium.h>

#include <random>
#include <stdexcept>

namespace core::Random {
namespace {

std::mt19937_64& Generator() {
    // Seeded on a thread's first use; Seed later reaches only the calling thread's generator.
    thread_local std::mt19937_64 generator(std::random_device{}());
    return generator;
}

} // namespace

void Seed(std::uint64_t seed) {
    Generator().seed(seed);
}

int Int(int min, int end) {
    // The distribution includes both ends, hence `end - 1`.
    return end <= min ? min : std::uniform_int_distribution<int>(min, end - 1)(Generator());
}

std::size_t Index(std::size_t size) {
    return size == 0 ? 0 : std::uniform_int_distribution<std::size_t>(0, size - 1)(Generator());
}

float Float(float from, float to) {
    return from + (to - from) * std::uniform_real_distribution<float>()(Generator());
}

Bytes SecureBytes(std::size_t count) {
    // Repeated calls are harmless; only a negative result means failure.
    if (sodium_init() < 0) throw std::runtime_error("no source of random bytes");
    Bytes bytes(count);
    if (count > 0) randombytes_buf(bytes.data(), count);
    return bytes;
}

} // namespace core::Random
