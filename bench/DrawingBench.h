#pragma once

namespace bench {

/// The floor to measure the engine against: the median time, in milliseconds, in which bare GL draws 2,500 boxes with
/// two draws and one filtered shadow look-up a pixel. Throws when GL reports an error.
double BareGlFrame();

} // namespace bench
