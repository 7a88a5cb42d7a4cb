#pragma once
#include "app/player/RunGesture.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class RunHost;

// The headless game's run: the game scene on the endless generated track (its
// sections and chunks drawn from the player seed), a run started by a tap on the
// menu's play control (the front screen's play area, the game over's play button) and
// played with injected touches, by a seeded random player or by a script of
// gestures, until the runner dies. After the last run the player goes back to the
// front screen by taps and leaves by the quit question's yes (a session's automated
// player starts the next run until its last). A script
// or the seeded random player counts as having done the tutorial, so its run starts past
// the tutorial section; a session from a fresh save starts with the tutorial run.
class HeadlessRun {
public:
    // The gestures and the options of a played run (app/player/RunGesture.h).
    using Gesture = RunGesture;
    struct Step {
        int64_t frame; // frames after the run was started
        Gesture gesture;
    };
    using Options = RunOptions;
    // Ten minutes: a run that has not ended by then is cut.
    static constexpr int64_t kMaxFrames = 60 * 60 * 10;

    // "FRAME:GESTURE,..." with gestures up, down, left, right, tap, doubletap,
    // headstart, jetpack and pogostick, frames ascending; on failure the error names
    // the bad entry.
    static bool ParseScript(std::string_view text, std::vector<Step>& steps, std::string& error);
    // Nothing to do without a seed, a script or the automated player; false (with a message on stderr) for a bad
    // script.
    static bool Begin(const Options& options);
    // The session the run waits for and tells (app/session/RunHost.h): it installs
    // itself before the run is begun.
    static void PlayIn(RunHost& session);
    static bool Active();
    // ", distance D m, run T s, death CAUSE, coins N, pickups ..." after a run (with
    // ", board crashes N" when the run had boards), else empty.
    static std::string Summary();
};
