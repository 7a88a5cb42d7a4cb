/*
 * Holds the fixed trophy rows and derives a trophy's statistic by arithmetic, without consulting
 * those rows.
 */
#include "progression/records/Trophies.h"

namespace Info {

const OrderedMap<Trophies::Trophy, TrophyData>& Trophies::TROPHY_DATA() {
    using Box = MysteryBox::Type;
    static const OrderedMap<Trophy, TrophyData> data{
        {Trophy::diamond, {"TROPHY_GEMSTONE", Box::Super}},
        {Trophy::goldbar, {"TROPHY_GOLD_BAR", Box::Super}},
        {Trophy::goldChainClock, {"TROPHY_CLASSY_CLOCK", Box::Normal}},
        {Trophy::goldChainDollar, {"TROPHY_DOLLAR_CHAIN", Box::Super}},
        {Trophy::goldSkull, {"TROPHY_PAPERWEIGHT", Box::Super}},
        {Trophy::headphones, {"TROPHY_HEADPHONES", Box::Normal}},
        {Trophy::lpBlack, {"TROPHY_PLATINUM_RECORD", Box::Normal}},
        {Trophy::tapeBlack, {"TROPHY_CASSETTE", Box::Normal}},
    };
    return data;
}

Stat Trophies::StatForTrophyType(Trophy trophy) {
    const auto value = static_cast<int32_t>(trophy);
    if (value < 0 || value >= TROPHY_COUNT) return Stat::NotSet;
    // Relies on Stat holding the eight trophies at 1 to 8 in this same order: headphones, 5,
    // becomes statistic 6. Reordering either enum breaks the pairing without a compile error.
    return static_cast<Stat>(value + 1);
}

} // namespace Info
