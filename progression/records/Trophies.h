#pragma once
#include <boost/describe/enum.hpp>

#include <cstdint>
#include <string>

#include "foundation/random/containers/OrderedMap.h"
#include "progression/records/MysteryBox.h"
#include "progression/records/Stat.h"

namespace Info {

// One trophy's row: its name and the box kind that can contain it.
class TrophyData {
public:
    std::string name; // localization key
    MysteryBox::Type obtainSource = MysteryBox::Type::Normal;
};

// The eight collectible trophies of the mystery boxes. A trophy is stored in
// reward records and is the index of the saved trophy flags; each one is tied to
// the player statistic of the same name, which an award counts.
class Trophies {
public:
    enum class Trophy : int32_t {
        diamond = 0,
        goldbar = 1,
        goldChainClock = 2,
        goldChainDollar = 3,
        goldSkull = 4,
        headphones = 5,
        lpBlack = 6,
        tapeBlack = 7,
    };
    BOOST_DESCRIBE_NESTED_ENUM(Trophy, diamond, goldbar, goldChainClock, goldChainDollar, goldSkull, headphones,
                               lpBlack, tapeBlack)

    static constexpr int32_t TROPHY_COUNT = 8;

    static const OrderedMap<Trophy, TrophyData>& TROPHY_DATA();

    // The statistic of the same name (the trophy's value plus one); NotSet for a
    // value outside the trophies.
    static Stat StatForTrophyType(Trophy trophy);
};

} // namespace Info
