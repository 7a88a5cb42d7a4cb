#pragma once
#include <string>

// The analytics part of the save in a data folder, as the game keeps it. Apart from
// the loopback service's code: OpenSSL's `UI` type and the save's `UI` namespace
// cannot meet in one file.
struct SavedAnalytics {
    // The device's sampling key.
    static void WriteSamplingKey(const std::string& dataFolder, float key);
    // The analytics user id the save holds (empty: none).
    static std::string UserId(const std::string& dataFolder);
};
