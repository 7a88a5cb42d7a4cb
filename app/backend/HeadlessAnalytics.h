#pragma once
#include "engine/Forward.h"
#include <string>

// The headless game with the maker's analytics backend named on the command line
// (an https address; a loopback one in the tests) in place of the build's. The
// address becomes the built-in base and its host an allowed one, as a deployment
// would configure them; the online settings still decide whether analytics run and
// who is sampled. The upload's signing key comes from the environment variable
// RUNNER_ANALYTICS_KEY (Base64 of 30 bytes): a key is configuration, never built
// into this program, taken from the command line or printed. Without one the
// events stay in the log on the device.
class HeadlessAnalytics {
public:
    static constexpr const char* KEY_VARIABLE = "RUNNER_ANALYTICS_KEY";

    struct Options {
        std::string address;   // empty: the build's backend
        std::string rootsFile; // PEM certificates, trusted with the other services' roots
    };

    static std::string AddressProblem(const std::string& address);
    // Before the game starts.
    static void Configure(const Options& options);
    // True while an upload is in flight. A wait that lasts 15 s is given up.
    static bool Busy();
    // At the end of the session: steps frames while an upload is in flight, so the
    // program ends after its answer (an answer cut off by the exit would send the
    // chunk again next launch).
    static void Settle(engine::ManualClock& clock, double frameSeconds);
    static void Stop();
};
