#pragma once
#include <string>

// The headless game with the social network and the social backend. The build
// names no social backend, so the game stays offline unless the command line gives
// one: an https address, and optionally the roots its certificate is checked
// against (a test authority). The player then logs in through the simulated social
// session at start-up; registration, consolidation and the score reports of the
// game over go to the backend.
class HeadlessSocial {
public:
    struct Options {
        std::string address;   // empty: offline
        std::string rootsFile; // PEM certificates, trusted with the other services' roots
        int logins = 1;        // each after the previous one ended, logged out in between
    };

    static std::string AddressProblem(const std::string& address);
    // Before the game starts: the deployment's social backend address.
    static bool Configure(const Options& options);
    // After the game has started: the login, and lines on what the backend answered.
    static void Watch();
    // True while the login or a social exchange is in flight (a run starts after
    // them, the app is left after them). A wait that lasts 15 s is given up.
    static bool Busy();
    static void Stop();
};
