#pragma once
#include <cstdint>
#include <string>

// A player's progress in a data folder, written as the game keeps it. Apart from the
// loopback service's code: OpenSSL's `UI` type and the save's `UI` namespace cannot
// meet in one file.
struct SavedPlayer {
    // A player past the tutorial with `completedRuns` runs behind them and no key left.
    static void WriteWithoutKeys(const std::string& dataFolder, int32_t completedRuns);
};
