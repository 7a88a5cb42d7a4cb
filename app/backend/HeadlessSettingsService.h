#pragma once
#include <string>

// The headless game with a settings service named on the command line (an https
// address; a loopback one in the tests) in place of the build's. Its documents are
// checked with the salt that the environment variable RUNNER_SETTINGS_CHECK_SALT
// holds: a salt is configuration, never built into this program, taken from the
// command line or printed. Without one every document is refused and the game
// keeps the settings it has.
class HeadlessSettingsService {
public:
    static constexpr const char* CHECK_SALT_VARIABLE = "RUNNER_SETTINGS_CHECK_SALT";

    struct Options {
        std::string address;   // empty: the build's service
        std::string rootsFile; // PEM certificates, trusted with the other services' roots
    };

    static std::string AddressProblem(const std::string& address);
    // Before the game starts.
    static void Configure(const Options& options);
    static void Stop();
};
