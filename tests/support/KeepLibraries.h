#pragma once

// Include once in a program that opens windows under the leak checker.
#ifdef __SANITIZE_ADDRESS__

/// The GL driver is unloaded with the window, which would turn everything that it keeps for good into a leak.
extern "C" int dlclose(void*) noexcept {
    return 0;
}

/// Fontconfig links its configuration by offsets, which the checker cannot follow.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n";
}

#endif
