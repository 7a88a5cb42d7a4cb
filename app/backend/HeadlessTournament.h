#pragma once
#include "engine/Forward.h"
#include <string>

// The headless game in its country's tournament. The build names no tournament
// service, so the game stays offline unless the command line gives one: an https
// address, and optionally the roots its certificate is checked against (a test
// authority) in place of the system's. Each run's score goes to the service from
// the game over; a finished week's result is paid as soon as the service has it,
// since no player opens the result screen here.
class HeadlessTournament {
public:
    struct Options {
        std::string address;   // empty: offline
        std::string rootsFile; // PEM certificates; empty: the system's roots
    };

    // Command-line checks: the problem with a value, or empty when it can be used.
    static std::string AddressProblem(const std::string& address);
    static std::string RootsProblem(const std::string& file);

    // Before the game starts: the deployment's tournament address (the roots are
    // trusted with the other services', app/backend/HeadlessServiceRoots.h).
    static bool Configure(const Options& options);
    // After the game has started: pays finished weeks as their results come in.
    static void Watch();
    // True while the tournament's exchanges are in flight or a score waits to be sent
    // (a run starts after them). A wait that lasts 15 s is given up.
    static bool Busy();
    // Each frame before the app is left: Busy, after a last refresh queued behind what is
    // in flight at the first call (it sends a score no tournament could take yet).
    static bool Holding();
    // Once the frames are run: while the app still plays, the exchanges in flight end
    // first; then it tells where the player stands.
    static void Settle(engine::ManualClock& clock, double frameSeconds);
    // Drops the watch, a look under way and the deployment values it set.
    static void Stop();

    // The player's look at the standings, offline too, all by taps once the interface
    // is ready: home from the game over by its home button, the front screen's
    // tournament button, a look at the tournament screen, back to the front screen by
    // its footer's menu tab (the back key when no tap reaches it). Popups on the way
    // are closed by the back key. A step that does not come about within 10 simulated
    // seconds ends the look where it is. One console line tells what was seen.
    static void BeginLook();
    // One frame of the look; true while it takes the player's frame.
    static bool Looking();
};
