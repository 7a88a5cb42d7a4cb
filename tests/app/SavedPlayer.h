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
    // A player past the tutorial who owns the teleboard, the hero board and Mumbai's second
    // board, riding `selected`; with `themesOn` also the hero board's teleport theme and
    // Mumbai's colour splash, both switched on.
    static void WriteWithTeleportThemes(const std::string& dataFolder, Info::Boards::BoardId selected, bool themesOn);
};
