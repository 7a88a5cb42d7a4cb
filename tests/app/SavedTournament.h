#pragma once
#include <optional>
#include <string>

// The tournament's part of the save a launch left in a data folder, read as the game
// reads it. Apart from the loopback service's code: OpenSSL's `UI` type and the save's
// `UI` namespace cannot meet in one file.
struct SavedTournament {
    std::string awardedResultId;
    std::optional<std::string> privateKey;

    static SavedTournament Read(const std::string& dataFolder);
};
