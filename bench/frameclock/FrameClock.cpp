// Stands between a program and its buffer swap and notes when each frame was presented, so that a benchmark can time
// the game binary as it ships, from outside it; it counts the heap allocations of each thread on the way. Loaded with
// LD_PRELOAD; writes nothing unless the log's variable names a file of the right size.
#include "FrameLog.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <new>

struct SDL_Window;

// The C library's own allocator, which every allocation ends in; `free` is left to it.
extern "C" void* __libc_malloc(std::size_t size);
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* block, std::size_t size);
extern "C" void* __libc_memalign(std::size_t alignment, std::size_t size);
extern "C" void* __libc_valloc(std::size_t size);
extern "C" void* __libc_pvalloc(std::size_t size);

namespace {

using Swap = void (*)(SDL_Window*);

/// This thread's allocations through `new` and through the C library, and their counts at its last swap.
/// Initial-exec, so that counting never allocates the counters themselves.
struct Counts {
    std::uint64_t New = 0;
    std::uint64_t Other = 0;
};
__attribute__((tls_model("initial-exec"))) thread_local Counts allocations;
__attribute__((tls_model("initial-exec"))) thread_local Counts atLastSwap;
/// Set while `new` asks `malloc`, which then counts nothing of its own. It goes through `malloc` so that another
/// allocator loaded in front still sees it.
__attribute__((tls_model("initial-exec"))) thread_local bool isInNew = false;

/// A block for `new`, or null; counted as one of `new`'s and not of `malloc`'s.
void* TryNew(std::size_t size, std::size_t alignment = 0) {
    isInNew = true;
    void* block = alignment == 0 ? std::malloc(size == 0 ? 1 : size)
                                 : std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment);
    isInNew = false;
    if (block) ++allocations.New;
    return block;
}

void* New(std::size_t size, std::size_t alignment = 0) {
    void* block = TryNew(size, alignment);
    if (!block) throw std::bad_alloc();
    return block;
}

void* CountOther(void* block) {
    if (!isInNew) ++allocations.Other;
    return block;
}

bench::FrameLog* Open() {
    const char* path = std::getenv(bench::FrameLog::Variable);
    if (!path) return nullptr;
    const int file = open(path, O_RDWR | O_CLOEXEC);
    if (file < 0) return nullptr;
    struct stat status {};
    void* mapped = MAP_FAILED;
    if (fstat(file, &status) == 0 && static_cast<std::size_t>(status.st_size) >= sizeof(bench::FrameLog))
        mapped = mmap(nullptr, sizeof(bench::FrameLog), PROT_READ | PROT_WRITE, MAP_SHARED, file, 0);
    close(file);
    return mapped == MAP_FAILED ? nullptr : static_cast<bench::FrameLog*>(mapped);
}

std::uint64_t Now(clockid_t clock) {
    timespec time{};
    clock_gettime(clock, &time);
    return static_cast<std::uint64_t>(time.tv_sec) * 1'000'000'000 + static_cast<std::uint64_t>(time.tv_nsec);
}

} // namespace

#define VISIBLE __attribute__((visibility("default")))

VISIBLE void* operator new(std::size_t size) {
    return New(size);
}

VISIBLE void* operator new[](std::size_t size) {
    return New(size);
}

VISIBLE void* operator new(std::size_t size, std::align_val_t alignment) {
    return New(size, static_cast<std::size_t>(alignment));
}

VISIBLE void* operator new[](std::size_t size, std::align_val_t alignment) {
    return New(size, static_cast<std::size_t>(alignment));
}

VISIBLE void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return TryNew(size);
}

VISIBLE void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return TryNew(size);
}

VISIBLE void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return TryNew(size, static_cast<std::size_t>(alignment));
}

VISIBLE void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return TryNew(size, static_cast<std::size_t>(alignment));
}

// Every block above comes from the C library's allocator, so the library's own `delete` frees them all.

extern "C" VISIBLE void* malloc(std::size_t size) noexcept {
    return CountOther(__libc_malloc(size));
}

extern "C" VISIBLE void* calloc(std::size_t count, std::size_t size) noexcept {
    return CountOther(__libc_calloc(count, size));
}

extern "C" VISIBLE void* realloc(void* block, std::size_t size) noexcept {
    return CountOther(__libc_realloc(block, size));
}

extern "C" VISIBLE void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    return CountOther(__libc_memalign(alignment, size));
}

extern "C" VISIBLE void* memalign(std::size_t alignment, std::size_t size) noexcept {
    return CountOther(__libc_memalign(alignment, size));
}

extern "C" VISIBLE void* valloc(std::size_t size) noexcept {
    return CountOther(__libc_valloc(size));
}

extern "C" VISIBLE void* pvalloc(std::size_t size) noexcept {
    return CountOther(__libc_pvalloc(size));
}

extern "C" VISIBLE int posix_memalign(void** block, std::size_t alignment, std::size_t size) noexcept {
    // A power of two and a multiple of a pointer's size, as the C library demands.
    if (alignment == 0 || alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0) return EINVAL;
    void* allocated = __libc_memalign(alignment, size);
    if (!allocated) return ENOMEM;
    *block = CountOther(allocated);
    return 0;
}

extern "C" VISIBLE void SDL_GL_SwapWindow(SDL_Window* window) {
    static const auto real = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "SDL_GL_SwapWindow"));
    static bench::FrameLog* const log = Open();
    if (real) real(window);
    if (!log) return;
    log->Process.store(getpid(), std::memory_order_relaxed);
    const std::uint64_t frame = log->Count.load(std::memory_order_relaxed);
    log->Stamps[frame % bench::FrameLog::Capacity] = {Now(CLOCK_MONOTONIC), Now(CLOCK_PROCESS_CPUTIME_ID),
                                                      allocations.New - atLastSwap.New,
                                                      allocations.Other - atLastSwap.Other};
    atLastSwap = allocations;
    log->Count.store(frame + 1, std::memory_order_release);
}
