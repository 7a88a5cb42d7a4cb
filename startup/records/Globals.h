#pragma once

// Build-wide switches.
struct Globals {
    // The debug-build switch: on in builds without NDEBUG, off in release builds.
    // Tests set it to exercise both kinds of build.
#ifdef NDEBUG
    static inline bool DEBUG = false;
#else
    static inline bool DEBUG = true;
#endif
};
