#include "core/Recycling.h"

#include <array>
#include <new>

namespace core::Recycling {
namespace {

constexpr std::size_t Step = 64;
constexpr std::size_t Largest = 4096;
constexpr std::size_t KeptOfEachSize = 512;

std::size_t SizeClass(std::size_t size) {
    return (size + Step - 1) / Step;
}

/// Set once the thread's spares are gone, for whatever its other thread-locals give back after them.
thread_local bool spentThread = false;

/// A thread's spare blocks, by size class; they go back to the heap when the thread ends.
struct Spares {
    Spares() {
        for (auto& blocks : bySize) blocks.reserve(KeptOfEachSize);
    }
    Spares(const Spares&) = delete;
    Spares& operator=(const Spares&) = delete;
    ~Spares() {
        spentThread = true;
        for (auto& blocks : bySize)
            for (void* block : blocks) ::operator delete(block);
    }

    std::array<std::vector<void*>, Largest / Step + 1> bySize;
};

Spares& ThisThread() {
    thread_local Spares spares;
    return spares;
}

} // namespace

// A sanitizer must see each block freed and made again, to catch its use after the end of its object.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool Recycles = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool Recycles = false;
#else
constexpr bool Recycles = true;
#endif
#else
constexpr bool Recycles = true;
#endif

void* Take(std::size_t size) {
    if constexpr (!Recycles) return ::operator new(size);
    if (size == 0 || size > Largest || spentThread) return ::operator new(size);
    std::vector<void*>& blocks = ThisThread().bySize[SizeClass(size)];
    if (blocks.empty()) return ::operator new(SizeClass(size) * Step);
    void* block = blocks.back();
    blocks.pop_back();
    return block;
}

void Give(void* block, std::size_t size) noexcept {
    if (!block) return;
    if constexpr (!Recycles) return ::operator delete(block);
    if (size == 0 || size > Largest || spentThread) return ::operator delete(block);
    std::vector<void*>& blocks = ThisThread().bySize[SizeClass(size)];
    if (blocks.size() >= KeptOfEachSize) return ::operator delete(block);
    blocks.push_back(block);
}

} // namespace core::Recycling
