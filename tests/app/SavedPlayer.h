#pragma once
#include "progression/records/Boards.h"

#include <cstdint>
#include <string>

// A player's progress in a data folder, written as the game keeps it. Apart from the
// loopback service's code: OpenSSL's `UI` type and the save's `UI` namespace cannot
// meet in one file.
struct SavedPlayer {
    // A player past the tutorial with `completedRuns` runs behind them and no key left.
    static void WriteWithoutKeys(const std::string& dataFolder, int32_t completedRuns);
    // A player past the tutorial who owns the teleboard, the hero board with its teleport
    // theme on and Mumbai's second board with its colour splash on, riding `selected`.
    static void WriteWithTeleportThemes(const std::string& dataFolder, Info::Boards::BoardId selected);
};
