#pragma once

#include <atomic>
#include <cstdint>

namespace bench {

/// When one frame reached the screen, the processor time that the whole process had taken by then, and the heap
/// allocations that the presenting thread made since the frame before.
struct FrameStamp {
    std::uint64_t WallNanoseconds = 0;
    std::uint64_t ProcessorNanoseconds = 0;
    /// Through `new`, over-aligned and non-throwing ones too: the game's own, and those of the C++ libraries it calls.
    std::uint64_t Allocations = 0;
    /// Through `malloc` and its kin (`calloc`, `realloc`, the aligned ones): those of the C libraries, the graphics
    /// driver's among them. What the C library allocates for itself, as `strdup` does, is not seen.
    std::uint64_t OtherAllocations = 0;
};

/// A file that the frame clock fills as the game presents its frames, and that a benchmark maps to read them. The
/// stamps go round: frame n lands in slot n modulo `Capacity`.
struct FrameLog {
    static constexpr std::uint64_t Capacity = 1 << 16;
    /// The environment variable that names the file.
    static constexpr const char* Variable = "FRAME_CLOCK_LOG";

    std::atomic<std::uint64_t> Count;
    /// The process that writes the stamps, set when it presents its first frame; 0 until then.
    std::atomic<std::int32_t> Process;
    FrameStamp Stamps[Capacity];
};

} // namespace bench
