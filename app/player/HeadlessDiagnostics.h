#pragma once

// A tester's look at the hidden diagnostic popup (--diagnostic-popup): the first time the
// front screen shows before a run, the player opens the settings popup, taps the invisible
// control over its version until the diagnostic popup opens (three taps in a build for
// players, one in a debug build), shows its other tabs and then the first again, copies
// its values with the copy button and closes both popups by their close buttons. Prints
// what came of it. Main thread, from the run's start checks.
class HeadlessDiagnostics {
public:
    static void Enable();
    // True while the look holds the next run back.
    static bool Looking();
};
