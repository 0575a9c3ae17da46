// Counts the heap allocations made through `new`, so that the benchmarks can say what a frame allocates. The
// sanitizers bring allocators of their own, and there nothing is counted.
#include "support/puppet/CountingAllocator.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<std::uint64_t> everyThread = 0;
thread_local std::uint64_t thisThread = 0;

} // namespace

namespace puppet {

AllocationCount Allocations() {
    return {.ThisThread = thisThread, .EveryThread = everyThread.load(std::memory_order_relaxed)};
}

} // namespace puppet

#if !defined(__SANITIZE_ADDRESS__) && !defined(__SANITIZE_THREAD__)

namespace {

void* Counted(void* block) {
    if (!block) throw std::bad_alloc();
    ++thisThread;
    everyThread.fetch_add(1, std::memory_order_relaxed);
    return block;
}

} // namespace

void* operator new(std::size_t size) {
    return Counted(std::malloc(size == 0 ? 1 : size));
}

void* operator new(std::size_t size, std::align_val_t alignment) {
    const auto align = static_cast<std::size_t>(alignment);
    return Counted(std::aligned_alloc(align, (size + align - 1) / align * align));
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

void operator delete(void* block, std::align_val_t) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t, std::align_val_t) noexcept {
    std::free(block);
}

#endif
