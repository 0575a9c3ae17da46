// Preloaded into the game under the leak checker, which cannot name what an unloaded library kept; see
// GameWindow.cpp.
#include "support/KeepLibraries.h"
