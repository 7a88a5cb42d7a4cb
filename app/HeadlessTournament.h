#pragma once
#include <string>

namespace engine {
class ManualClock;
}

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

    // Before the game starts: the deployment's tournament address and the trusted roots.
    // False, with the message on stderr, when the roots cannot be read.
    static bool Configure(const Options& options);
    // After the game has started: pays finished weeks as their results come in.
    static void Watch();
    // Once the frames are run: lets the exchanges in flight end (a last refresh sends a
    // score no tournament could take yet), then tells where the player stands.
    static void Settle(engine::ManualClock& clock, double frameSeconds);
    // Drops the watch and the deployment values it set.
    static void Stop();
};
