#pragma once

#include <functional>

namespace bench {

/// What a frame of the floor took, in milliseconds: on the wall, and of this process's processor time, the software
/// renderer's threads included. Each is the median of the frames.
struct FloorFrame {
    double Wall = 0;
    double ProcessCpu = 0;
};

/// The floor to measure the engine against: a frame in which bare GL draws 2,500 boxes with two draws and one filtered
/// shadow look-up a pixel. Throws when GL reports an error. `timing`, when given, is called with true just before the
/// timed frames and with false just after them, so that a caller can hold something still for as long as they run and
/// no longer.
FloorFrame BareGlFrame(const std::function<void(bool timing)>& timing = {});

} // namespace bench
