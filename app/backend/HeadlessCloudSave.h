#pragma once
#include <string>

// The headless game with cloud save. The build names no cloud-save or account
// service, so cloud save stays unavailable unless the command line gives both: https
// addresses, and optionally the roots their certificates are checked against (a test
// authority). The player then signs in with the simulated phone account at start-up,
// and on the front screen, as a player does through the cloud-save popups (reached
// from the top bar's settings button and the settings list's cloud-save row, or the
// promotion the front screen offers for a better cloud copy, whose whole comparison it
// reads by the promotion's link first): switches cloud save on when it is off, and
// answers a conflict by keeping the side the popups recommend, then closes the
// settings list again. Prints what came of it.
class HeadlessCloudSave {
public:
    struct Options {
        std::string address;        // the cloud-save service; empty: none
        std::string accountAddress; // the account service the player signs in to
        std::string rootsFile;      // PEM certificates, trusted with the other services' roots
        // The player leaves cloud save off at start-up, for the front screen's
        // introduction to offer it once four runs are done.
        bool later = false;
    };

    static std::string AddressProblem(const std::string& address);
    // Before the game starts: the deployment's service addresses.
    static bool Configure(const Options& options);
    // After each frame: the player's taps on the cloud-save popups.
    static void Step();
    // True while the player is at the cloud-save popups or a synchronisation runs (a
    // run starts after them); false while another popup is up for the session to
    // dismiss. The player gives up after two simulated minutes with nothing in
    // flight, or a minute of real time.
    static bool Busy();
    static void Stop();
};
