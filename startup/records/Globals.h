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
    // What the notifications bridge without a native plugin answers when asked
    // whether the OS allows notifications: the debug switch's value at start.
    static inline bool DEBUG_ARE_NOTIFICATIONS_ENABLED = DEBUG;
    // Developer switch: the push switch asks for no push registration at all.
    static inline bool DEBUG_DISABLE_NOTIFICATION_REQUEST = false;
};
