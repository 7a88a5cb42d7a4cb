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
    // Developer switch: the start-up language choice reads the locale "pt-BR"
    // instead of the preference or the device. Off in every build.
    static inline bool DEBUG_FORCE_SPECIFIC_LOCALE = false;
    // Tester switches of the memory and QA benchmarks: every character, every
    // board counts as offered whatever its window. Off in every build.
    static inline bool DEBUG_DISPLAY_ALL_CHARS = false;
    static inline bool DEBUG_DISPLAY_ALL_BOARDS = false;
};
