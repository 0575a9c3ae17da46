#pragma once

#include <functional>

namespace bench {

/// The floor to measure the engine against: the median time, in milliseconds, in which bare GL draws 2,500 boxes with
/// two draws and one filtered shadow look-up a pixel. Throws when GL reports an error. `timing`, when given, is called
/// with true just before the timed frames and with false just after them, so that a caller can hold something still
/// for as long as they run and no longer.
double BareGlFrame(const std::function<void(bool timing)>& timing = {});

} // namespace bench
