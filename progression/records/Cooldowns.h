#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>

#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"

// The rewarded-video cooldowns kept in the cloud record. So far these are the
// stored records; the built-in table, the lookups and the charge logic come with
// the cooldown manager.
struct Cooldown {
    std::string id;
    int32_t totalCharges = 0; // per period; -1: unlimited
    int32_t usedCharges = 0;
    int32_t seconds = 0; // length of a period
    DateTime startTime;  // UTC start of the current period; the minimum when never used
};
BOOST_DESCRIBE_STRUCT(Cooldown, (), (id, totalCharges, usedCharges, seconds, startTime))

struct Cooldowns {
    static constexpr const char* HOVERBOARD_ID = "hoverboard";
    static constexpr const char* COINS_ID = "coins";
    static constexpr const char* SCORE_BOOSTER_ID = "score_booster";
    static constexpr const char* HEADSTART_ID = "headstart";
    static constexpr const char* DOUBLE_COINS_VIDEO_ID = "doublecoinsvideo";

    // Shared: a cooldown taken from the built-in table is put in here itself.
    OrderedMap<std::string, std::shared_ptr<Cooldown>> activeCooldowns;
};
BOOST_DESCRIBE_STRUCT(Cooldowns, (), (activeCooldowns))
