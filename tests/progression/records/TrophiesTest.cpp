/*
 * Checks the fixed trophy table: each trophy's name key, the kind of mystery box it comes from and
 * the statistic that records it, and that other values map to no statistic.
 */
#include <gtest/gtest.h>

#include "progression/records/Trophies.h"

namespace {

using Info::Trophies;
using Trophy = Trophies::Trophy;
using Box = MysteryBox::Type;

TEST(TrophiesTest, EachTrophyHasItsNameBoxAndStatistic) {
    struct Case {
        Trophy trophy;
        const char* name;
        Box source;
        Stat stat;
    };
    const Case cases[] = {
        {Trophy::diamond, "TROPHY_GEMSTONE", Box::Super, Stat::Diamond},
        {Trophy::goldbar, "TROPHY_GOLD_BAR", Box::Super, Stat::Goldbar},
        {Trophy::goldChainClock, "TROPHY_CLASSY_CLOCK", Box::Normal, Stat::GoldChainClock},
        {Trophy::goldChainDollar, "TROPHY_DOLLAR_CHAIN", Box::Super, Stat::GoldChainDollar},
        {Trophy::goldSkull, "TROPHY_PAPERWEIGHT", Box::Super, Stat::GoldSkull},
        {Trophy::headphones, "TROPHY_HEADPHONES", Box::Normal, Stat::Headphones},
        {Trophy::lpBlack, "TROPHY_PLATINUM_RECORD", Box::Normal, Stat::LpBlack},
        {Trophy::tapeBlack, "TROPHY_CASSETTE", Box::Normal, Stat::TapeBlack},
    };
    // The size is compared as well, so a trophy added to the table without raising TROPHY_COUNT is
    // noticed.
    ASSERT_EQ(Trophies::TROPHY_DATA().size(), static_cast<size_t>(Trophies::TROPHY_COUNT));
    for (const Case& c : cases) {
        // at() throws for a trophy without a row, which fails the test.
        const auto& data = Trophies::TROPHY_DATA().at(c.trophy);
        EXPECT_EQ(data.name, c.name);
        EXPECT_EQ(data.obtainSource, c.source);
        EXPECT_EQ(Trophies::StatForTrophyType(c.trophy), c.stat);
    }
}

TEST(TrophiesTest, AValueOutsideTheTrophiesHasNoStatistic) {
    // The casts bring numbers below and above the trophies to the lookup, which answers NotSet for
    // them.
    for (int32_t value : {8, -1, 100})
        EXPECT_EQ(Trophies::StatForTrophyType(static_cast<Trophy>(value)), Stat::NotSet) << value;
}

} // namespace
