/*
 * Pins down the table of declared text keys: its size, order and spelling, and how many keys
 * belong to each family. The order matters beyond this table, because keys are looked up in it by
 * binary search. The tests only read constant data, so they can run in any order. Adding or
 * removing a key means changing the total and the count of each family that matches it.
 */
#include "localization/StringID.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

namespace {

// Takes a plain function pointer, so the family tests must be lambdas without captures.
size_t CountWhere(bool (*test)(std::string_view)) {
    return static_cast<size_t>(std::count_if(StringID::entries.begin(), StringID::entries.end(), test));
}

TEST(StringID, EntriesAreTheKeysInOrdinalOrderEachOnce) {
    EXPECT_EQ(StringID::entries.size(), 1733u);
    EXPECT_TRUE(std::is_sorted(StringID::entries.begin(), StringID::entries.end()));
    // A sorted range may still hold equal neighbours. Copying it into a set drops them, so equal
    // sizes prove there are no duplicates.
    std::set<std::string_view> distinct(StringID::entries.begin(), StringID::entries.end());
    EXPECT_EQ(distinct.size(), StringID::entries.size());
    EXPECT_EQ(distinct.count(StringID::NONE), 0u);
    for (std::string_view key : StringID::entries) {
        EXPECT_GE(key.size(), 2u) << key;
        EXPECT_LE(key.size(), 70u) << key;
        EXPECT_TRUE(key[0] >= 'A' && key[0] <= 'Z') << key;
        EXPECT_TRUE(std::all_of(key.begin(), key.end(), [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
        })) << key;
    }
}

// In ASCII the underscore follows the digits and capitals. AWARDS_TITLE and AWARD_10_DESCRIPTION
// first differ at 'S' against '_', and AWARD_19_TITLE and AWARD_1_TITLE at '9' against '_'.
TEST(StringID, TheUnderscoreSortsAfterLettersAndDigits) {
    auto position = [](std::string_view key) {
        return std::find(StringID::entries.begin(), StringID::entries.end(), key) - StringID::entries.begin();
    };
    EXPECT_LT(position("AWARDS_TITLE"), position("AWARD_10_DESCRIPTION"));
    EXPECT_LT(position("AWARD_19_TITLE"), position("AWARD_1_TITLE"));
}

// The locale files are keyed by exactly these strings, unusual spellings included, so a constant
// and its key in the files have to change together.
TEST(StringID, ConstantsHoldTheirOwnNames) {
    EXPECT_EQ(StringID::NONE, "");
    EXPECT_EQ(StringID::CANCEL, "CANCEL");
    EXPECT_EQ(StringID::OK, "OK");
    EXPECT_EQ(StringID::LOADING_PROGRESS_TEXT, "LOADING_PROGRESS_TEXT");
    EXPECT_EQ(StringID::MOSCOW_CHARACTER_01_THEME1_TITLE, "MOSCOW_CHARACTER_01_THEME1_TITLE");
    EXPECT_EQ(StringID::MISSION_MGANETS_DESCRIPTION_SINGLE, "MISSION_MGANETS_DESCRIPTION_SINGLE");
    EXPECT_EQ(StringID::WEEKEND_EVENT_WORD_DANCE_RAGGAE, "WEEKEND_EVENT_WORD_DANCE_RAGGAE");
    EXPECT_EQ(StringID::FACEBOO_PROMOTION_ZURERA_TITEL, "FACEBOO_PROMOTION_ZURERA_TITEL");
}

TEST(StringID, TheFamiliesHaveTheirSizes) {
    struct Case {
        const char* family;
        bool (*test)(std::string_view);
        size_t count;
    };
    // Families are matched by name and need not cover the whole table. CHARACTERS_ and CHARACTER_
    // do not overlap, while AWARD takes in both AWARD_ and AWARDS_ keys. One outfit title is named
    // in full because it ends in _THEME1_TITLE, which the suffix misses.
    const Case cases[] = {
        {"mission texts", [](std::string_view k) { return k.starts_with("MISSION"); }, 323},
        {"country names", [](std::string_view k) { return k.starts_with("COUNTRY_NAME_"); }, 155},
        {"outfit titles",
         [](std::string_view k) { return k.ends_with("_THEME_TITLE") || k == "MOSCOW_CHARACTER_01_THEME1_TITLE"; },
         121},
        {"board names", [](std::string_view k) { return k.starts_with("HOVERBOARDS_"); }, 104},
        {"character names", [](std::string_view k) { return k.starts_with("CHARACTERS_"); }, 85},
        {"cloud save", [](std::string_view k) { return k.starts_with("CLOUDSAVE_"); }, 79},
        {"award texts", [](std::string_view k) { return k.starts_with("AWARD"); }, 66},
        {"popups", [](std::string_view k) { return k.starts_with("POPUP_"); }, 61},
        {"character texts", [](std::string_view k) { return k.starts_with("CHARACTER_"); }, 62},
        {"board texts", [](std::string_view k) { return k.starts_with("BOARD_"); }, 61},
        {"loading texts", [](std::string_view k) { return k.starts_with("LOAD"); }, 39},
        {"weekend", [](std::string_view k) { return k.starts_with("WEEKEND_"); }, 40},
        {"hoverboard texts", [](std::string_view k) { return k.starts_with("HOVERBOARD_"); }, 21},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CountWhere(c.test), c.count) << c.family;
}

TEST(StringID, AwardsOneAndTwoHaveNoDescription) {
    auto has = [](std::string_view key) {
        return std::binary_search(StringID::entries.begin(), StringID::entries.end(), key);
    };
    for (int n = 1; n <= 28; ++n) {
        EXPECT_TRUE(has("AWARD_" + std::to_string(n) + "_TITLE")) << n;
        // Tests absence as well as presence: for 1 and 2 the right side is false, so a description
        // key added for either would fail.
        EXPECT_EQ(has("AWARD_" + std::to_string(n) + "_DESCRIPTION"), n >= 3) << n;
    }
    EXPECT_TRUE(has("AWARD_14_DESCRIPTION_ONEITEM_GOAL"));
    EXPECT_TRUE(has("AWARD_22_DESCRIPTION_ONEITEM"));
}

} // namespace
