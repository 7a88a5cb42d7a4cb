#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>
#include <string>
#include <vector>

// A placeholder friend of the coin-collection crew.
struct CollectCoinsDummy {
    std::string name; // localization key
    bool hasBeenCollected = false;
    int32_t fakeProgress = 0;
};
BOOST_DESCRIBE_STRUCT(CollectCoinsDummy, (), (name, hasBeenCollected, fakeProgress))

// The placeholder crew of a new player: three pouches to collect, then ten already
// collected that show runs toward the next one, and one finished (not listed). Some
// names repeat on purpose.
class CollectCoinsDummyData {
public:
    static std::vector<CollectCoinsDummy> GetDefaultDummyList() {
        return {
            {"DUMMY_FRIEND_NAME_1", false, 0}, {"DUMMY_FRIEND_NAME_2", false, 0}, {"DUMMY_FRIEND_NAME_3", false, 0},
            {"DUMMY_FRIEND_NAME_1", true, 24}, {"DUMMY_FRIEND_NAME_5", true, 22}, {"DUMMY_FRIEND_NAME_6", true, 19},
            {"DUMMY_FRIEND_NAME_7", true, 15}, {"DUMMY_FRIEND_NAME_3", true, 14}, {"DUMMY_FRIEND_NAME_8", true, 10},
            {"DUMMY_FRIEND_NAME_1", true, 7},  {"DUMMY_FRIEND_NAME_9", true, 2},  {"DUMMY_FRIEND_NAME_4", true, 2},
            {"DUMMY_FRIEND_NAME_2", true, 1},  {"DUMMY_FRIEND_NAME_3", true, 0},
        };
    }
};
