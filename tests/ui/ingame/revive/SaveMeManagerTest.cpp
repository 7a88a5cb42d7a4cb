/*
 * Drives the revive bookkeeping of a run without any UI: which revives raise the price in keys,
 * where the price stops, and how the text of the A/B payload is split into a group and a number.
 * Each test starts from a fresh save with the price back at one key. A forced payload changes the
 * answers of InfiniteReviveManager, and through them how far SaveMeManager raises the price for
 * each click action it is given.
 */
#include "ui/ingame/revive/SaveMeManager.h"
#include "ui/ingame/revive/InfiniteReviveManager.h"

#include "startup/config/ABTest.h"
#include "startup/config/ABTestManager.h"
#include "startup/config/OnlineSettings.h"
#include "storage/save/SaveTestSupport.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using ABTest::ABTestData;
using ABTest::ABTestManager;
using Click = SaveMeManager::ClickAction;

// A fresh install whose "infiniterevive" payload a test forces; none keeps the built-in one.
class SaveMeTest : public SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        Info::OnlineSettings::ResetForTests();
        ABTestManager::ResetForTests();
        ABTestManager::Initialize();
        SaveMeManager::ResetSaveMeForNewRun();
    }
    void TearDown() override {
        SaveMeManager::ResetSaveMeForNewRun();
        ABTestManager::ResetForTests();
        Info::OnlineSettings::ResetForTests();
        SaveTest::TearDown();
    }
    static void Force(const std::optional<std::string>& payload) {
        if (payload) ABTestManager::EnableDebugPayload(ABTestData::ABTEST_INFINITE_REVIVE, *payload);
    }
};

TEST_F(SaveMeTest, TheTestGroupDecidesWhichRevivesRaiseTheKeyPrice) {
    struct Case {
        const char* name;
        std::optional<std::string> payload;
        std::vector<Click> revives;
        // In group B the price doubles on each revive: 1 becomes 2, 4, 8. In A and D a video
        // leaves it alone, so video, keys, video gives 1, 2, 2.
        std::vector<int32_t> prices; // after each revive
    };
    const std::vector<Case> cases = {
        {"built-in group D: keys double the price",
         std::nullopt,
         {Click::SpendKeys, Click::SpendKeys, Click::SpendKeys},
         {2, 4, 8}},
        {"built-in group D: videos leave it",
         std::nullopt,
         {Click::WatchAd, Click::WatchAd, Click::SpendKeys},
         {1, 1, 2}},
        {"group A: like D", std::string("A_50"), {Click::WatchAd, Click::SpendKeys, Click::WatchAd}, {1, 2, 2}},
        {"group B: videos double it too",
         std::string("B_50"),
         {Click::WatchAd, Click::SpendKeys, Click::WatchAd},
         {2, 4, 8}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Force does nothing for a case without a payload, so one left by the case before would
        // stay in force.
        ABTestManager::DisableDebugPayload(ABTestData::ABTEST_INFINITE_REVIVE);
        Force(c.payload);
        SaveMeManager::ResetSaveMeForNewRun();
        ASSERT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 1);
        std::vector<int32_t> prices;
        for (Click revive : c.revives) {
            SaveMeManager::IncrementNumberOfUsedKeys(revive);
            prices.push_back(SaveMeManager::GetNumberOfKeysToSaveMe());
        }
        EXPECT_EQ(prices, c.prices);
    }
}

TEST_F(SaveMeTest, InGroupBThePriceStopsAtTheKeyCap) {
    Force("B_50");
    // Ten doublings take the price from 1 to the default cap of 1024; the last two must leave it
    // there.
    for (int i = 0; i < 12; ++i)
        SaveMeManager::IncrementNumberOfUsedKeys(i % 2 ? Click::WatchAd : Click::SpendKeys);
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), InfiniteReviveManager::ONLINESETTINGS_KEYCAP_DEFAULT_VALUE);
}

TEST_F(SaveMeTest, ANewRunStartsAtOneKeyWithNoRevives) {
    SaveMeManager::IncrementNumberOfUsedKeys(Click::SpendKeys);
    SaveMeManager::IncrementRevivalCountInCurrentRun();
    ASSERT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 2);
    SaveMeManager::ResetSaveMeForNewRun();
    EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), 1);
    EXPECT_EQ(SaveMeManager::reviveCountInCurrentRun(), 0);
}

TEST_F(SaveMeTest, ThePayloadNamesTheGroupAndTheVideoRevivesOfARun) {
    struct Case {
        std::string payload;
        std::string group;
        // Taken from the digits after the first underscore, up to the next one: "B_4_9" gives 4.
        // "A_x" and "C" have no number, so they give the default passed in.
        int32_t maxRevives; // with the default 2
        // True for group D, whether the payload names it or it comes from the default because the
        // text before the underscore is empty, as in "_7".
        bool overriddenOnline;
    };
    const std::vector<Case> cases = {
        {"D_3", "D", 3, true},  {"B_50", "B", 50, false}, {"_7", "D", 7, true}, {"C", "C", 2, false},
        {"A_x", "A", 2, false}, {"B_4_9", "B", 4, false}, {"D_", "D", 2, true}, {"", "D", 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("payload '" + c.payload + "'");
        Force(c.payload);
        EXPECT_EQ(InfiniteReviveManager::GetTestGroup("D"), c.group);
        EXPECT_EQ(InfiniteReviveManager::GetMaxNumberOfRevives(2), c.maxRevives);
        EXPECT_EQ(InfiniteReviveManager::CanBeOverriddenByOnlineSettings(), c.overriddenOnline);
    }
}

} // namespace
