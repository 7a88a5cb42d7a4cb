#pragma once
#include <boost/describe/class.hpp>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/random/containers/OrderedMap.h"
#include "foundation/utilities/time/DateTime.h"

// The rewarded-video cooldowns kept in the cloud record: per reward kind, how many
// watches (charges) a period allows, its length and what the current period used.
// The charge rules are the cooldown manager's.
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

    // An active cooldown of that id keeps its use and takes the new charges and
    // period; otherwise the cooldown becomes active. Any id is accepted.
    void Add(const std::shared_ptr<Cooldown>& cooldown);
    // The active cooldown, else the built-in one, which becomes active; none, after
    // an error line, for an id that is neither.
    std::shared_ptr<Cooldown> Get(std::string_view id);
    // "id:total:seconds" of every active cooldown, joined with ", ".
    std::string AsString() const;

    // Rebuilt with every instance and never stored.
    OrderedMap<std::string, std::shared_ptr<Cooldown>> _defaultCooldowns = BuiltInCooldowns();

private:
    static OrderedMap<std::string, std::shared_ptr<Cooldown>> BuiltInCooldowns();
};
BOOST_DESCRIBE_STRUCT(Cooldowns, (), (activeCooldowns))
