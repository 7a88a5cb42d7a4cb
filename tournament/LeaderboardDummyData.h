#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// The made-up friends the leaderboard lists as placeholders, best first (the names
// are text keys, some used twice).
struct LeaderboardDummyData {
    struct LeaderboardDummy {
        std::string_view name;
        int32_t score;
    };
    static constexpr std::array<LeaderboardDummy, 12> dummyData{{
        {"DUMMY_FRIEND_NAME_1", 1000000},
        {"DUMMY_FRIEND_NAME_2", 600000},
        {"DUMMY_FRIEND_NAME_3", 400000},
        {"DUMMY_FRIEND_NAME_4", 200000},
        {"DUMMY_FRIEND_NAME_5", 100000},
        {"DUMMY_FRIEND_NAME_6", 80000},
        {"DUMMY_FRIEND_NAME_7", 50000},
        {"DUMMY_FRIEND_NAME_3", 30000},
        {"DUMMY_FRIEND_NAME_8", 16000},
        {"DUMMY_FRIEND_NAME_1", 9000},
        {"DUMMY_FRIEND_NAME_9", 7000},
        {"DUMMY_FRIEND_NAME_2", 2000},
    }};
};
