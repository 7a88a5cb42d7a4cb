#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The gestures a run is played with and the options of a played run, apart from the run
// driver (app/session/HeadlessRun.h), so that the players and the session that pick them
// need not include it.

// Headstart is a tap on the HUD's headstart button (it starts a headstart or adds
// a turbo level to the one in flight) while the button is up; the last two are no
// touches: they pick up a jetpack and a pogostick, as the track's pickups would.
enum class RunGesture { Up, Down, Left, Right, Tap, DoubleTap, Headstart, Jetpack, Pogostick };

struct RunOptions {
    std::optional<uint32_t> playerSeed;
    std::string script;
    // The hoverboards in the player's inventory when the run starts; the save's own without it.
    std::optional<int32_t> hoverboards;
    // The headstarts in the player's inventory when the run starts; the save's own without it.
    std::optional<int32_t> headstarts;
    // Played by the session's automated player (app/session/HeadlessSession.h), run after run.
    bool automated = false;
};
