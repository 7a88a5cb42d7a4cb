#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The headless game's run: the game scene on a straight test track with obstacles
// (a full-width wall at its end, so every run ends), a run started from the menu
// and played with injected touches, by a seeded random player or by a script of
// gestures, until the runner dies; the app quits once the death has played out
// and the menu is back. The track has no tutorial section, so the player's tutorial
// counts as done.
class HeadlessRun {
public:
    // The last three are no touches: they start a headstart (or add a turbo level to
    // the one in flight), pick up a jetpack and pick up a pogostick, as a button and
    // the track's pickups would.
    enum class Gesture { Up, Down, Left, Right, Tap, DoubleTap, Headstart, Jetpack, Pogostick };
    struct Step {
        int64_t frame; // frames after the run was started
        Gesture gesture;
    };
    struct Options {
        std::optional<uint32_t> playerSeed;
        std::string script;
    };
    // Enough for any run on the test track.
    static constexpr int64_t kMaxFrames = 60 * 60 * 10;

    // "FRAME:GESTURE,..." with gestures up, down, left, right, tap, doubletap,
    // headstart, jetpack and pogostick, frames ascending; on failure the error names
    // the bad entry.
    static bool ParseScript(std::string_view text, std::vector<Step>& steps, std::string& error);
    // Nothing to do without a seed or script; false (with a message on stderr) for a bad script.
    static bool Begin(const Options& options);
    static bool Active();
    // ", distance D m, run T s, death CAUSE" after a run, else empty.
    static std::string Summary();
};
