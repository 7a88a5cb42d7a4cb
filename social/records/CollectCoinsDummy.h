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

// The placeholder crew of a new player; some names repeat on purpose.
class CollectCoinsDummyData {
public:
    static std::vector<CollectCoinsDummy> GetDefaultDummyList() {
        static constexpr const char* kNames[] = {
            "DUMMY_FRIEND_NAME_1", "DUMMY_FRIEND_NAME_2", "DUMMY_FRIEND_NAME_3", "DUMMY_FRIEND_NAME_1",
            "DUMMY_FRIEND_NAME_5", "DUMMY_FRIEND_NAME_6", "DUMMY_FRIEND_NAME_7", "DUMMY_FRIEND_NAME_3",
            "DUMMY_FRIEND_NAME_8", "DUMMY_FRIEND_NAME_1", "DUMMY_FRIEND_NAME_9", "DUMMY_FRIEND_NAME_4",
            "DUMMY_FRIEND_NAME_2", "DUMMY_FRIEND_NAME_3",
        };
        std::vector<CollectCoinsDummy> list;
        list.reserve(std::size(kNames));
        for (const char* name : kNames)
            list.push_back(CollectCoinsDummy{name, false, 0});
        return list;
    }
};
