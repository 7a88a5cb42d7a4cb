// The weekly hunt: which period is active, the saved counts and their identity,
// completing a period and the items that come too late.
#include "events/hunt/WeeklyHuntManager.h"

#include "analytics/facade/Flurry.h"
#include "engine/loop/Debug.h"
#include "engine/resources/PlayerPrefs.h"
#include "events/EventsFixture.h"
#include "game/run/Game.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "progression/collection/BoardManager.h"
#include "progression/collection/CharacterManager.h"
#include "progression/hooks/CharacterScreens.h"
#include "progression/rewards/RewardManager.h"
#include "progression/stats/StatTools.h"
#include "startup/AppRefreshHandler.h"
#include "startup/records/Globals.h"
#include "storage/save/SaveManager.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/services/EventsSave.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <utility>
#include <vector>

namespace {

using namespace UI::Screens::RewardManagement;
using PeriodId = WeeklyHuntData::PrizePeriodId;
using Status = WeeklyHuntData::PeriodStatus;

// Turns each analytics event into one line of text, so that tests can compare or count events
// without looking into the parameter map.
class RecordedEvents : public IFlurry {
public:
    void LogEvent(std::string_view eventName, const OrderedMap<std::string, std::string>& parameters) override {
        // The name comes first, then " key=value" for each parameter in the map's order: the event
        // "Weekly Challenge Completed" with Id set to 7-1-2019:2 becomes "Weekly Challenge
        // Completed Id=7-1-2019:2".
        std::string text(eventName);
        for (const auto& [key, value] : parameters)
            text += " " + key + "=" + value;
        events.push_back(text);
    }
    size_t Count(const std::string& text) const {
        return static_cast<size_t>(std::count(events.begin(), events.end(), text));
    }
    std::vector<std::string> events;
};

int64_t Unix(int32_t year, int32_t month, int32_t day, int32_t hour = 0, int32_t minute = 0, int32_t second = 0) {
    DateTime t(year, month, day, hour, minute, second, DateTimeKind::Utc);
    return (t.Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
}

WeeklyHuntData::PrizeData SuperBoxes(int32_t amount) {
    WeeklyHuntData::PrizeData prize;
    prize.amount = amount;
    prize.celebrationRewardOrigin = CelebrationRewardOrigin::WeeklyChallengeSuperMysteryBox;
    return prize;
}

// The origin is the normal one, so the reward type decides what is won; with a box origin the
// prize would be rolled as boxes instead.
WeeklyHuntData::PrizeData Board(Info::Boards::BoardId board) {
    WeeklyHuntData::PrizeData prize;
    prize.amount = 1;
    prize.celebrationRewardOrigin = CelebrationRewardOrigin::WeeklyChallengeNormal;
    prize.rewardType = CelebrationRewardType::specialBoard;
    prize.boardId = board;
    return prize;
}

// From Monday 7 January 2019: a week, a day's gap, a week, then a week.
std::shared_ptr<WeeklyHuntEditorData> Hunt(int32_t goal = 3, size_t periods = 3) {
    auto asset = std::make_shared<WeeklyHuntEditorData>();
    // Four starts are listed, so periods may be at most 4.
    const int64_t starts[] = {Unix(2019, 1, 7), Unix(2019, 1, 15), Unix(2019, 1, 22), Unix(2019, 1, 29)};
    for (size_t i = 0; i < periods; ++i) {
        WeeklyHuntEditorData::PeriodData period;
        period.itemsToCollect = goal;
        period.serializedPeriodStartDate = starts[i];
        // The end is the period's last second, not the first one after it. The first period is cut
        // by a day to leave the gap: 7 January plus six days less a second is 12 January 23:59:59,
        // while the second runs from the 15th to 21 January 23:59:59.
        period.serializedPeriodEndDate = starts[i] + 7 * 24 * 3600 - 1 - (i == 0 ? 24 * 3600 : 0);
        // One, two and three boxes, so the number of rewards tells which period paid.
        period.mainPrize = SuperBoxes(static_cast<int32_t>(i) + 1);
        asset->periodData.push_back(period);
    }
    return asset;
}

class HuntTest : public EventsTest {
protected:
    // The clock is placed on 8 January, inside the first period, and analytics is installed before
    // the hunt is reset, so the hunt meets both when it loads.
    void SetUp() override {
        EventsTest::SetUp();
        At(2019, 1, 8);
        Flurry::Install(&analytics);
        WeeklyHuntManager::ResetForTests();
        WeeklyHuntData::ResetForTests(Hunt());
    }
    void TearDown() override {
        // The test's asset is dropped before the save is cleared by the base class, and the
        // recorder is removed while it still exists.
        WeeklyHuntData::ResetForTests();
        WeeklyHuntManager::ResetForTests();
        Flurry::Remove(&analytics);
        EventsTest::TearDown();
    }
    void At(int32_t year, int32_t month, int32_t day, int32_t hour = 12, int32_t minute = 0, int32_t second = 0) {
        clock.SetUtcTicks(DateTime(year, month, day, hour, minute, second, DateTimeKind::Utc).Ticks());
    }
    RecordedEvents analytics;
};

TEST_F(HuntTest, ThePeriodIsActiveFromItsStartToItsEndIncludedAndNotInAGap) {
    struct Case {
        int32_t day, hour, minute, second;
        PeriodId active;
        Status second2;
    };
    // The rows sit on both sides of each boundary: a second before the start no period is active,
    // the start and the last second belong to the period. The last column follows period two
    // alone, from Unstarted through Current to Expired.
    for (const Case& c : {Case{7, 0, 0, 0, PeriodId::PeriodOne, Status::Unstarted},
                          Case{6, 23, 59, 59, PeriodId::None, Status::Unstarted},
                          Case{12, 23, 59, 59, PeriodId::PeriodOne, Status::Unstarted},
                          Case{13, 12, 0, 0, PeriodId::None, Status::Unstarted}, // the gap
                          Case{15, 0, 0, 0, PeriodId::PeriodTwo, Status::Current},
                          Case{21, 23, 59, 59, PeriodId::PeriodTwo, Status::Current},
                          Case{22, 0, 0, 0, PeriodId::PeriodThree, Status::Expired}}) {
        At(2019, 1, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(WeeklyHuntData::GetActivePeriod(), c.active) << c.day << " " << c.hour;
        EXPECT_EQ(WeeklyHuntManager::GetPeriodStatus(PeriodId::PeriodTwo), c.second2) << c.day << " " << c.hour;
    }
    // In the gap the hunt as a whole goes on, yet there is no period to collect for, so no token
    // may appear on the track.
    At(2019, 1, 13);
    EXPECT_TRUE(WeeklyHuntManager::IsHuntStillActive());
    EXPECT_FALSE(WeeklyHuntManager::IsAnyPeriodActive());
    EXPECT_FALSE(WeeklyHuntManager::CanSpawnToken());
    // Without a period the screens are shown the last one.
    EXPECT_EQ(WeeklyHuntManager::GetPrizeDataForPeriod(PeriodId::None),
              WeeklyHuntManager::GetPrizeDataForPeriod(PeriodId::PeriodThree));
    EXPECT_FALSE(WeeklyHuntManager::GetHiddenUntilUnlockedForPeriod(PeriodId::None));
}

TEST_F(HuntTest, ASaveOfAnotherHuntStartsNewProgress) {
    struct Case {
        std::string identity;
        bool kept;
    };
    // A save belongs to the hunt whose first start it carries, written as month/day/year and time.
    // Only the text of 7 January matches this asset; another date or an empty identity makes the
    // saved counts foreign.
    for (const Case& c : {Case{"01/07/2019 00:00:00", true}, Case{"01/14/2019 00:00:00", false}, Case{"", false}}) {
        auto saved = std::make_shared<WeeklyHuntProgressData>();
        saved->huntStartVersion = c.identity;
        saved->tokenProgress = {2, 1, 0, 0};
        EventsSave::SetWeeklyHuntProgressData(saved);
        // All flags are set beforehand, so finding the first one cleared proves that the new start
        // reset the alternative prizes along with the counts.
        EventsSave::SetRequiredAlternativeHuntPrize({true, true, true, true});
        // The hunt is reset after the save is written; the next query then loads the progress from
        // it.
        WeeklyHuntData::ResetForTests(Hunt());
        EXPECT_EQ(WeeklyHuntManager::GetPrizeDataForPeriod(PeriodId::PeriodOne)->itemsCollected, c.kept ? 2 : 0)
            << c.identity;
        EXPECT_EQ(EventsSave::weeklyHuntProgressData()->huntStartVersion, "01/07/2019 00:00:00");
        if (!c.kept) {
            EXPECT_EQ(EventsSave::weeklyHuntProgressData()->tokenProgress, (std::vector<int32_t>{0, 0, 0, 0}));
            EXPECT_FALSE(EventsSave::requiredAlternativeHuntPrize()[0]) << c.identity;
        }
    }
}

TEST_F(HuntTest, CompletingAPeriodPaysOnceSavesAndLogsItsId) {
    // Inside period two, whose goal is three items and whose count is kept in slot 1 of the saved
    // progress.
    At(2019, 1, 16); // period 2: two super boxes
    // The count of waiting rewards is compared as a difference, so rewards already in the list do
    // not matter.
    int32_t before = RewardManager::rewardsToUnlockCount();
    int updates = 0;
    engine::Connection counting = WeeklyHuntManager::itemCountUpdated.Subscribe([&] { ++updates; });
    bool saved = false;
    engine::Connection saving = SaveManager::saveComplete.Subscribe([&] { saved = true; });
    // One item short of the goal: tokens may still appear, nothing is paid, and the count is
    // already in the save.
    for (int i = 0; i < 2; ++i)
        WeeklyHuntManager::ItemPickedUp();
    EXPECT_TRUE(WeeklyHuntManager::CanSpawnToken());
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), before);
    EXPECT_EQ(EventsSave::weeklyHuntProgressData()->tokenProgress[1], 2);
    WeeklyHuntManager::ItemPickedUp();
    // The fourth item still fires itemCountUpdated, which is why four updates are expected, but
    // the count stays at 3 and neither the payment nor the analytics event is repeated.
    WeeklyHuntManager::ItemPickedUp(); // past the goal: nothing more
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), before + 2);
    // The id joins the hunt's start, day first, with the number of the period: 7 January 2019 and
    // period 2.
    EXPECT_EQ(analytics.Count("Weekly Challenge Completed Id=7-1-2019:2"), 1u);
    EXPECT_EQ(WeeklyHuntManager::GetPrizeDataForPeriod(PeriodId::PeriodTwo)->itemsCollected, 3);
    EXPECT_EQ(updates, 4);
    EXPECT_TRUE(saved);
    // Reaching the goal closes the period early: 16 January lies well before its end on the 21st.
    EXPECT_FALSE(WeeklyHuntManager::IsAnyPeriodActive());
    EXPECT_FALSE(WeeklyHuntManager::CanSpawnToken());
}

TEST_F(HuntTest, TheRewardsOfAPeriodCarryTheHuntSource) {
    std::vector<std::shared_ptr<CelebrationReward>> rewards =
        WeeklyHuntManager::GetRewardsForPeriod(PeriodId::PeriodThree);
    // The third period's prize is three boxes, and each box is a reward of its own with the
    // period's name in lower case as its source detail. A period the asset does not have gives an
    // empty list.
    ASSERT_EQ(rewards.size(), 3u);
    for (const auto& reward : rewards) {
        EXPECT_EQ(reward->CelebrationRewardOrigin, CelebrationRewardOrigin::WeeklyChallengeSuperMysteryBox);
        EXPECT_EQ(reward->varnokAnalyticsSource, Info::ObtainableItemSource::WeeklyHunt);
        EXPECT_EQ(reward->varnokAnalyticsSourceMetaOrNull, std::optional<std::string>("periodthree"));
    }
    EXPECT_TRUE(WeeklyHuntManager::GetRewardsForPeriod(PeriodId::PeriodFour).empty());
}

// What a period's prize becomes by its origin: boxes rolled as many times as the
// amount, or one reward copied from the prize; a board is unlocked as the list is built.
TEST_F(HuntTest, APrizeBecomesRewardsByItsOrigin) {
    struct Case {
        const char* name;
        WeeklyHuntData::PrizeData prize;
        size_t count;
        CelebrationRewardOrigin origin;
        CelebrationRewardType type; // _notset: a rolled box, not checked
    };
    auto prize = [](CelebrationRewardOrigin origin, int32_t amount, CelebrationRewardType type) {
        WeeklyHuntData::PrizeData p;
        p.celebrationRewardOrigin = origin;
        p.amount = amount;
        p.rewardType = type;
        return p;
    };
    // The amount is 3 but a single reward is expected, which carries the 3 itself. Boxes work the
    // other way round: an amount of 2 gives two rewards.
    WeeklyHuntData::PrizeData headstart =
        prize(CelebrationRewardOrigin::WeeklyChallengeHiddenPrize, 3, CelebrationRewardType::powerup);
    headstart.upgradeType = UpgradeType::headstart2000;
    WeeklyHuntData::PrizeData character =
        prize(CelebrationRewardOrigin::WeeklyChallengeCharacterUnlock, 1, CelebrationRewardType::character);
    character.characterId = Characters::CharacterId::dusk;
    // A prize without an origin is treated as a normal one: the amount of 5 still makes one
    // reward, and its origin becomes WeeklyChallengeNormal.
    const Case cases[] = {
        {"two boxes", prize(CelebrationRewardOrigin::WeeklyChallengeMysteryBox, 2, CelebrationRewardType::_notset), 2,
         CelebrationRewardOrigin::WeeklyChallengeMysteryBox, CelebrationRewardType::_notset},
        {"a token box",
         prize(CelebrationRewardOrigin::WeeklyChallengeTokenMysteryBox, 1, CelebrationRewardType::_notset), 1,
         CelebrationRewardOrigin::WeeklyChallengeTokenMysteryBox, CelebrationRewardType::_notset},
        {"no origin", prize(CelebrationRewardOrigin::Notset, 5, CelebrationRewardType::coins), 1,
         CelebrationRewardOrigin::WeeklyChallengeNormal, CelebrationRewardType::_notset},
        {"a hidden headstart", headstart, 1, CelebrationRewardOrigin::WeeklyChallengeHiddenPrize,
         CelebrationRewardType::powerup},
        {"a character", character, 1, CelebrationRewardOrigin::WeeklyChallengeCharacterUnlock,
         CelebrationRewardType::character},
        {"a board", Board(Info::Boards::BoardId::cherry), 1, CelebrationRewardOrigin::WeeklyChallengeNormal,
         CelebrationRewardType::specialBoard},
    };
    for (const Case& c : cases) {
        // Each row starts without the cherry board, so owning it afterwards can come only from the
        // row's own reward list.
        ResetEventsTestSave();
        auto asset = Hunt();
        // Period three is still in the future on 8 January; building its rewards does not require
        // it to be running.
        asset->periodData[2].mainPrize = c.prize;
        WeeklyHuntData::ResetForTests(asset);
        const auto rewards = WeeklyHuntManager::GetRewardsForPeriod(PeriodId::PeriodThree);
        ASSERT_EQ(rewards.size(), c.count) << c.name;
        for (const auto& reward : rewards)
            EXPECT_EQ(reward->CelebrationRewardOrigin, c.origin) << c.name;
        // What a rolled box contains is left to chance, so for these rows the number and the
        // origin are all there is to compare.
        if (c.type == CelebrationRewardType::_notset) continue;
        EXPECT_EQ(rewards[0]->rewardType, c.type) << c.name;
        EXPECT_EQ(rewards[0]->amount, c.prize.amount) << c.name;
        // The upgrade type is copied for powerups alone; other rewards must keep the default of a
        // fresh CelebrationReward.
        EXPECT_EQ(rewards[0]->upgradeType,
                  c.type == CelebrationRewardType::powerup ? c.prize.upgradeType : CelebrationReward().upgradeType)
            << c.name;
        if (c.type == CelebrationRewardType::character) {
            EXPECT_EQ(rewards[0]->characterId, c.prize.characterId) << c.name;
        }
        EXPECT_EQ(Data::Managers::BoardManager::IsBoardOwned(Info::Boards::BoardId::cherry),
                  c.type == CelebrationRewardType::specialBoard)
            << c.name;
    }
}

// A won character is unlocked at once and the character screen opens on it; a won
// board is unlocked at once, held once and announced as often as it was unlocked.
TEST_F(HuntTest, AWonCharacterOrBoardIsUnlockedAtOnce) {
    // A goal of one lets a single item complete each period.
    auto asset = Hunt(1);
    WeeklyHuntData::PrizeData dusk;
    dusk.amount = 1;
    dusk.celebrationRewardOrigin = CelebrationRewardOrigin::WeeklyChallengeCharacterUnlock;
    dusk.rewardType = CelebrationRewardType::character;
    dusk.characterId = Characters::CharacterId::dusk;
    asset->periodData[0].mainPrize = dusk;
    asset->periodData[1].mainPrize = Board(Info::Boards::BoardId::cherry);
    WeeklyHuntData::ResetForTests(asset);
    // These are static values shared by the whole test program. They are set to the opposite of
    // what is expected, with slick selected, so that the change to dusk must come from the item
    // picked up below.
    CharacterScreens::forceRefreshOnCharacterScreen = false;
    CharacterScreens::externalForceCenterOnCharacter = false;
    CharacterScreens::externalSelectedCharacter = Characters::CharacterId::slick;
    ASSERT_FALSE(CharacterManager::IsCharacterOwned(Characters::CharacterId::dusk));
    WeeklyHuntManager::ItemPickedUp();
    EXPECT_TRUE(CharacterManager::IsCharacterOwned(Characters::CharacterId::dusk));
    EXPECT_TRUE(CharacterScreens::forceRefreshOnCharacterScreen);
    EXPECT_TRUE(CharacterScreens::externalForceCenterOnCharacter);
    EXPECT_EQ(CharacterScreens::externalSelectedCharacter, Characters::CharacterId::dusk);
    // The flags raised by the win are lowered again, so they do not stay set for the tests that
    // follow.
    CharacterScreens::forceRefreshOnCharacterScreen = false;
    CharacterScreens::externalForceCenterOnCharacter = false;

    // Moves into period two, whose prize is the board.
    At(2019, 1, 16);
    int announced = 0;
    engine::Connection unlocked = Data::Managers::BoardManager::boardUnlocked.Subscribe([&](Info::Boards::BoardId b) {
        if (b == Info::Boards::BoardId::cherry) ++announced;
    });
    WeeklyHuntManager::ItemPickedUp();
    const auto& boards = InventorySave::unlockedBoards();
    EXPECT_EQ(std::count(boards.begin(), boards.end(), Info::Boards::BoardId::cherry), 1);
    // One win unlocks the board twice, and listeners hear both times, while the save lists it
    // once. A listener on boardUnlocked therefore has to cope with hearing the same board again.
    EXPECT_EQ(announced, 2);
}

TEST_F(HuntTest, AnItemAfterThePeriodEndedIsNotCounted) {
    // The last second of period one still counts, so the first item is taken. One more second
    // leads into the gap, where the second item must change neither the old period nor the next.
    At(2019, 1, 12, 23, 59, 59);
    ASSERT_TRUE(WeeklyHuntManager::IsAnyPeriodActive());
    WeeklyHuntManager::ItemPickedUp();
    Frame(1.0); // the period ends with the token on the track
    int updates = 0;
    engine::Connection counting = WeeklyHuntManager::itemCountUpdated.Subscribe([&] { ++updates; });
    WeeklyHuntManager::ItemPickedUp();
    EXPECT_EQ(WeeklyHuntManager::GetPrizeDataForPeriod(PeriodId::PeriodOne)->itemsCollected, 1);
    EXPECT_EQ(WeeklyHuntManager::GetPrizeDataForPeriod(PeriodId::PeriodTwo)->itemsCollected, 0);
    // The update is announced even though nothing was counted, so a listener must not take it as
    // proof of a higher count.
    EXPECT_EQ(updates, 1);
    // With no active period the time left is zero, not a negative span.
    EXPECT_EQ(WeeklyHuntManager::GetTimeLeftForActivePeriod(), TimeSpan());
}

TEST_F(HuntTest, AnAssetOfFewerThanThreePeriodsRunsNoHunt) {
    // Opened before the reset, because the message about the asset may be written as soon as the
    // hunt is loaded.
    engine::ScopedLogCapture log;
    WeeklyHuntData::ResetForTests(Hunt(3, 2));
    EXPECT_EQ(WeeklyHuntData::GetActivePeriod(), PeriodId::None);
    EXPECT_FALSE(WeeklyHuntManager::IsAnyPeriodActive());
    EXPECT_FALSE(WeeklyHuntManager::IsHuntStillActive());
    // Picking up an item without a hunt has to be harmless, since the track may still hold one.
    WeeklyHuntManager::ItemPickedUp();
    // In a gap the same question is answered with the last period; here there is no hunt to take
    // one from, so callers have to handle null.
    EXPECT_EQ(WeeklyHuntManager::GetPrizeDataForPeriod(PeriodId::None), nullptr);
    EXPECT_TRUE(log->Contains("needs three periods"));
}

TEST_F(HuntTest, ABoardWonSwitchesALaterPeriodToItsAlternativePrize) {
    struct Case {
        bool hasAlternative;
        int32_t weekThreeAmount; // 1: still the board
    };
    // Both rows win the cherry board in week one, the prize week three offers too. With an
    // alternative week three switches to 4 boxes; without one it stays the board, whose amount is
    // 1.
    for (const Case& c : {Case{true, 4}, Case{false, 1}}) {
        ResetEventsTestSave();
        auto asset = Hunt(1);
        asset->periodData[0].mainPrize = Board(Info::Boards::BoardId::cherry);
        asset->periodData[2].mainPrize = Board(Info::Boards::BoardId::cherry);
        asset->periodData[2].alternatePrize = SuperBoxes(4);
        // The alternative is filled in for both rows, so this flag and not the prize's content
        // decides.
        asset->periodData[2].hasAlternatePrize = c.hasAlternative;
        WeeklyHuntData::ResetForTests(asset);
        EXPECT_TRUE(WeeklyHuntManager::IsBoardAwardedInCurrentPeriod(Info::Boards::BoardId::cherry));
        // Checked before the win: an alternative that exists must not replace the board while the
        // player can still earn it.
        EXPECT_EQ(WeeklyHuntManager::GetPrizeForPeriod(PeriodId::PeriodThree)->rewardType,
                  CelebrationRewardType::specialBoard);
        WeeklyHuntManager::ItemPickedUp();
        EXPECT_TRUE(Data::Managers::BoardManager::IsBoardOwned(Info::Boards::BoardId::cherry));
        EXPECT_EQ(WeeklyHuntManager::GetPrizeForPeriod(PeriodId::PeriodThree)->amount, c.weekThreeAmount)
            << c.hasAlternative;
    }
}

// Each finished period's count goes to analytics once, under the version the hunt
// began with; a data refresh reloads the counts the cloud restored.
TEST_F(HuntTest, EachFinishedPeriodIsReportedOnceAndARefreshReloadsTheCounts) {
    // Two items for period one, which ends unfinished, then one for period two after the move to
    // 16 January. Those are the 2 and the 1 reported at the end.
    WeeklyHuntManager::ItemPickedUp();
    WeeklyHuntManager::ItemPickedUp();
    const std::string version = EventsSave::weeklyHuntProgressVersion();
    EXPECT_TRUE(analytics.events.empty()) << "a new install has nothing of an older hunt to report";
    At(2019, 1, 16);
    WeeklyHuntManager::ItemPickedUp();
    At(2019, 1, 23);
    // A copy is changed and saved, so the hunt's own loaded counts stay as they were until it
    // reads the save again.
    auto restored = std::make_shared<WeeklyHuntProgressData>(*EventsSave::weeklyHuntProgressData());
    restored->tokenProgress[2] = 2;
    EventsSave::SetWeeklyHuntProgressData(restored);
    AppRefreshHandler::hasRefreshed.Invoke(RefreshType::UI);
    EXPECT_EQ(WeeklyHuntManager::GetPrizeDataForPeriod(PeriodId::PeriodThree)->itemsCollected, 0)
        << "only a data refresh reloads";
    EXPECT_TRUE(analytics.events.empty());
    AppRefreshHandler::hasRefreshed.Invoke(RefreshType::Data);
    EXPECT_EQ(WeeklyHuntManager::GetPrizeDataForPeriod(PeriodId::PeriodThree)->itemsCollected, 2);
    // The second data refresh must add nothing to the two reports. Period three is still running
    // on 23 January, so its count of 2 is not reported either.
    AppRefreshHandler::hasRefreshed.Invoke(RefreshType::Data);
    EXPECT_EQ(analytics.events, (std::vector<std::string>{"WeeklyHunt Progress " + version + "PeriodOne=2",
                                                          "WeeklyHunt Progress " + version + "PeriodTwo=1"}));
}

// A save of an older hunt kept by a build that recorded no version reports the
// counts it had not reported before the new hunt starts; a missing slot counts as
// unreported and as 0.
TEST_F(HuntTest, AnOlderHuntWithoutAVersionReportsItsUnreportedCounts) {
    struct Case {
        std::string version;
        std::vector<std::string> logged;
    };
    // Slot by slot for the save without a version: period one had 4 but is marked as logged,
    // period two is not and reports 5, and period three has neither a count nor a mark, so it
    // reports 0. With a version recorded nothing is reported at this point.
    for (const Case& c :
         {Case{"", {"WeeklyHunt Progress PeriodTwo=5", "WeeklyHunt Progress PeriodThree=0"}}, Case{"5.11.0", {}}}) {
        ResetEventsTestSave();
        analytics.events.clear();
        auto old = std::make_shared<WeeklyHuntProgressData>();
        // Differs from the start of the asset's hunt, which is what makes this the progress of an
        // older one.
        old->huntStartVersion = "12/31/2018 00:00:00";
        old->tokenProgress = {4, 5};
        EventsSave::SetWeeklyHuntProgressData(old);
        EventsSave::SetWeeklyHuntProgressVersion(c.version);
        EventsSave::SetHasLoggedWeeklyHuntPeriod({true, false});
        WeeklyHuntData::ResetForTests(Hunt());
        // Loads the hunt at once, so the reports and the new, empty progress can be checked
        // without asking for a period first.
        WeeklyHuntData::InitIfNeeded();
        EXPECT_EQ(analytics.events, c.logged) << c.version;
        EXPECT_EQ(EventsSave::weeklyHuntProgressData()->tokenProgress, (std::vector<int32_t>{0, 0, 0, 0}));
        EXPECT_EQ(EventsSave::hasLoggedWeeklyHuntPeriod(), (std::deque<bool>{false, false, false, false}));
    }
}

TEST_F(HuntTest, APeriodCompletedInTheRunThatStartedAtZeroCountsOnce) {
    struct Case {
        int32_t atRunStart;
        int32_t counted;
    };
    // Both rows reach the goal of three during the run. Starting from 0 all three items fall into
    // it and the stat becomes 1; starting from 1 the period was partly collected before, and the
    // stat stays 0.
    for (const Case& c : {Case{0, 1}, Case{1, 0}}) {
        ResetEventsTestSave();
        // The manager is reset as well as the data, so the count remembered at the start of one
        // row's run does not reach the next.
        WeeklyHuntManager::ResetForTests();
        WeeklyHuntData::ResetForTests(Hunt());
        ASSERT_TRUE(WeeklyHuntManager::IsHuntStillActive()); // as the menu asks
        for (int i = 0; i < c.atRunStart; ++i)
            WeeklyHuntManager::ItemPickedUp();
        // The run is announced after the items collected beforehand, so that they are part of the
        // count it starts with.
        VARNOK::Orvane::Game::OnMenuScreenShown.Invoke();
        VARNOK::Orvane::Game::OnGameStarted.Invoke();
        for (int i = c.atRunStart; i < 3; ++i)
            WeeklyHuntManager::ItemPickedUp();
        EXPECT_EQ(StatTools::GetValue(Stat::HuntsCompletedInOneRun), c.counted) << c.atRunStart;
    }
}

TEST_F(HuntTest, PrizeKindsAndTitles) {
    // The hunt fixture loads no texts, so the titles need the strings set up here and put back at
    // the end.
    Strings::ResetForTests();
    Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
    Strings::SetLanguage(Strings::defaultLanguage());
    struct Case {
        WeeklyHuntData::PrizeData prize;
        WeeklyHuntData::WeeklyHuntPrize kind;
        std::string title; // the English text
    };
    auto typed = [](CelebrationRewardType type) {
        WeeklyHuntData::PrizeData p;
        p.rewardType = type;
        return p;
    };
    auto tokenBoxes = [](int32_t amount) {
        WeeklyHuntData::PrizeData p;
        p.amount = amount;
        p.celebrationRewardOrigin = CelebrationRewardOrigin::WeeklyChallengeTokenMysteryBox;
        p.rewardType = CelebrationRewardType::coins; // the origin decides first
        return p;
    };
    WeeklyHuntData::PrizeData headstart = typed(CelebrationRewardType::powerup);
    headstart.upgradeType = UpgradeType::headstart2000;
    WeeklyHuntData::PrizeData booster = typed(CelebrationRewardType::powerup);
    booster.upgradeType = UpgradeType::scorebooster;
    WeeklyHuntData::PrizeData dusk = typed(CelebrationRewardType::character);
    dusk.characterId = Characters::CharacterId::dusk;
    using P = WeeklyHuntData::WeeklyHuntPrize;
    using B = Info::Boards::BoardId;
    // The title keeps its {0} for the caller to fill in, and the amount only chooses between
    // singular and plural: 1 gives "Super Mystery Box", 3 gives "Super Mystery Boxes". Some boards
    // have a name without a count, such as "Sleigh", and the bouncer board, which has no prize
    // kind, gives NotAvailable and an empty title.
    for (const Case& c :
         {Case{SuperBoxes(3), P::SuperMysteryBox, "{0} Super Mystery Boxes"},
          Case{SuperBoxes(1), P::SuperMysteryBox, "{0} Super Mystery Box"},
          Case{tokenBoxes(1), P::TokenMysteryBox, "{0} Token Box"},
          Case{tokenBoxes(2), P::TokenMysteryBox, "{0} Token Boxes"},
          Case{Board(B::cherry), P::CherryBoard, "{0}x Cherry Board"},
          Case{Board(B::londonBoard01), P::ChristmasBoard, "Sleigh"},
          Case{Board(B::londonBoard03), P::NorthpoleBoard2016, "Snowflake"},
          Case{Board(B::halloweenBoard01), P::PumpkinBoard, "{0}x Pumpkin Board"},
          Case{Board(B::bouncer), P::NotAvailable, ""}, Case{typed(CelebrationRewardType::coins), P::Coin, "{0} Coins"},
          Case{typed(CelebrationRewardType::keys), P::Key, "{0} Keys"}, Case{headstart, P::Headstart, "{0} Headstarts"},
          Case{booster, P::ScoreBooster, "{0} Score Boosters"}, Case{dusk, P::FestiveDuskCharacter, "Dusk"}}) {
        EXPECT_EQ(WeeklyHuntManager::DeterminePrize(c.prize), c.kind) << c.title;
        EXPECT_EQ(WeeklyHuntManager::GetPrizeTitle(c.prize), c.title) << static_cast<int>(c.kind);
    }
    Strings::ResetForTests();
}

// The developer jumps: the chosen period starts now or ends in the given seconds,
// every period moves with it, the shifts add up in the preferences, and the reset
// puts the authored dates back and clears the counts.
class HuntTimeShiftTest : public HuntTest {
protected:
    void SetUp() override {
        HuntTest::SetUp();
        engine::PlayerPrefs::DeleteKey(WeeklyHuntData::DEBUG_TIME_OFFSET_PLAYER_PREFS_KEY);
    }
    void TearDown() override {
        engine::PlayerPrefs::DeleteKey(WeeklyHuntData::DEBUG_TIME_OFFSET_PLAYER_PREFS_KEY);
        // One of the tests switches the debug flag off, and being global it would stay off for the
        // tests after it.
        Globals::DEBUG = RUNNER_DEBUG_BUILD;
        HuntTest::TearDown();
    }
    static int32_t StoredShift() {
        // No stored key reads as a shift of 0.
        return engine::PlayerPrefs::GetInt(WeeklyHuntData::DEBUG_TIME_OFFSET_PLAYER_PREFS_KEY, 0);
    }
    static DateTime Start(PeriodId id) { return WeeklyHuntManager::GetPrizeDataForPeriod(id)->periodStartDate; }
    static DateTime End(PeriodId id) { return WeeklyHuntManager::GetPrizeDataForPeriod(id)->periodEndDate; }
    // Hides the base fixture's Now, which returns Unix seconds; the tests here compare it with
    // period dates.
    DateTime Now() const { return DateTime(clock.UtcTicks(), DateTimeKind::Utc); }
};

TEST_F(HuntTimeShiftTest, TheTesterTimingsPlaceThePeriodAroundNow) {
    struct Case {
        const char* timing;
        int32_t period;
        int32_t offset;
        PeriodId active;
        int64_t secondsLeft;  // -1: from the period's own length
        int64_t secondsBegun; // since its start; -1: not checked
    };
    // An offset of 0 or more counts from the period's start, a negative one back from its end:
    // 3600 means the period began an hour ago, -300 that 300 seconds are left.
    for (const Case& c : {Case{"Beginning", 2, 0, PeriodId::PeriodTwo, -1, 0},
                          Case{"FiveMinsToExpiry", 3, -300, PeriodId::PeriodThree, 300, -1},
                          Case{"ThirtySecsToExpiry", 2, -30, PeriodId::PeriodTwo, 30, -1},
                          Case{"an hour in", 1, 3600, PeriodId::PeriodOne, -1, 3600}}) {
        ResetEventsTestSave();
        engine::PlayerPrefs::DeleteKey(WeeklyHuntData::DEBUG_TIME_OFFSET_PLAYER_PREFS_KEY);
        WeeklyHuntData::ResetForTests(Hunt());
        // Length and spacing are taken before the jump, as the values that must survive it. Period
        // three has no successor, so its spacing is not compared.
        const TimeSpan length = End(c.active) - Start(c.active);
        const TimeSpan gapToNext =
            c.period < 3 ? Start(static_cast<PeriodId>(c.period + 1)) - Start(c.active) : TimeSpan();
        WeeklyHuntData::DebugJumpToWeek(c.period, c.offset);
        EXPECT_EQ(WeeklyHuntData::GetActivePeriod(), c.active) << c.timing;
        if (c.secondsLeft >= 0) {
            EXPECT_EQ(WeeklyHuntManager::GetTimeLeftForActivePeriod(), TimeSpan::FromSeconds(c.secondsLeft))
                << c.timing;
        }
        if (c.secondsBegun >= 0) {
            EXPECT_EQ(Now() - Start(c.active), TimeSpan::FromSeconds(c.secondsBegun)) << c.timing;
        }
        // The periods move together: lengths and the spacing between them stay.
        EXPECT_EQ(End(c.active) - Start(c.active), length) << c.timing;
        if (c.period < 3) {
            EXPECT_EQ(Start(static_cast<PeriodId>(c.period + 1)) - Start(c.active), gapToNext) << c.timing;
        }
        // The saved identity has to follow the moved start, or the next load would take the counts
        // for those of another hunt and clear them.
        EXPECT_EQ(EventsSave::weeklyHuntProgressData()->huntStartVersion,
                  Start(PeriodId::PeriodOne).ToString("MM/dd/yyyy HH:mm:ss"))
            << c.timing << ": the jump saves the progress under the moved start";
    }
}

TEST_F(HuntTimeShiftTest, ThirtySecondsBeforeTheEndThePeriodHoldsToItsLastSecond) {
    WeeklyHuntData::DebugJumpToWeek(2, -30);
    const int32_t shift = StoredShift();
    EXPECT_NE(shift, 0);
    // Thirty seconds lead exactly to the period's last second, which still belongs to it. Period
    // three starts one second later, with no gap between.
    Frame(30.0);
    EXPECT_EQ(WeeklyHuntData::GetActivePeriod(), PeriodId::PeriodTwo) << "the end is included";
    Frame(1.0);
    EXPECT_EQ(WeeklyHuntData::GetActivePeriod(), PeriodId::PeriodThree);
    // A second jump adds to the stored shift.
    WeeklyHuntData::DebugJumpToWeek(1, 0);
    EXPECT_EQ(WeeklyHuntData::GetActivePeriod(), PeriodId::PeriodOne);
    EXPECT_EQ(Start(PeriodId::PeriodOne), Now());
    const DateTime authored(2019, 1, 7, 0, 0, 0, DateTimeKind::Utc);
    // The preference holds the whole distance from the authored start, not the latest jump. The
    // first jump stores -1166369 seconds; 31 seconds later the second adds 1296000, fifteen days,
    // which leaves 129631: from 7 January 00:00:00 to 8 January 12:00:31.
    EXPECT_EQ(TimeSpan::FromSeconds(StoredShift()), Start(PeriodId::PeriodOne) - authored);
}

TEST_F(HuntTimeShiftTest, TheResetRestoresTheAuthoredDatesAndClearsTheCounts) {
    WeeklyHuntData::DebugJumpToWeek(3, 0);
    WeeklyHuntManager::ItemPickedUp();
    // The first argument is the period's number counted from 1, the second its count, so slot 0
    // becomes 2. The 1 in slot 2 is the item picked up after the jump to period three.
    WeeklyHuntData::DebugSetProgress(1, 2);
    EXPECT_EQ(EventsSave::weeklyHuntProgressData()->tokenProgress, (std::vector<int32_t>{2, 0, 1, 0}));
    WeeklyHuntData::DebugResetWeeklyHuntData();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(WeeklyHuntData::DEBUG_TIME_OFFSET_PLAYER_PREFS_KEY));
    EXPECT_EQ(WeeklyHuntData::StartChallengeDateTime(), DateTime(2019, 1, 7, 0, 0, 0, DateTimeKind::Utc));
    EXPECT_EQ(End(PeriodId::PeriodThree), DateTime(2019, 1, 28, 23, 59, 59, DateTimeKind::Utc));
    // The reset moves the periods and not the clock, so the unchanged 8 January falls into period
    // one again.
    EXPECT_EQ(WeeklyHuntData::GetActivePeriod(), PeriodId::PeriodOne) << "8 January again";
    EXPECT_EQ(EventsSave::weeklyHuntProgressData()->tokenProgress, (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(EventsSave::weeklyHuntProgressData()->huntStartVersion, "01/07/2019 00:00:00");
}

TEST_F(HuntTimeShiftTest, AStoredShiftMovesTheHuntAtStartOnlyInADebugBuild) {
    const int32_t week = 7 * 24 * 3600;
    for (bool debug : {true, false}) {
        ResetEventsTestSave();
        // Written after the save reset, which deletes all preferences and would take the shift
        // with it. The hunt is reset last, so it loads with both the shift and the debug flag in
        // place.
        engine::PlayerPrefs::SetInt(WeeklyHuntData::DEBUG_TIME_OFFSET_PLAYER_PREFS_KEY, week);
        Globals::DEBUG = debug;
        WeeklyHuntData::ResetForTests(Hunt());
        const DateTime expected = DateTime(2019, 1, debug ? 14 : 7, 0, 0, 0, DateTimeKind::Utc);
        EXPECT_EQ(WeeklyHuntData::StartChallengeDateTime(), expected) << "debug " << debug;
        // The distance from the first start to the last end is the same with and without the
        // shift, so the hunt moves as a whole and is not stretched.
        EXPECT_EQ(End(PeriodId::PeriodThree) - Start(PeriodId::PeriodOne),
                  DateTime(2019, 1, 28, 23, 59, 59, DateTimeKind::Utc) -
                      DateTime(2019, 1, 7, 0, 0, 0, DateTimeKind::Utc))
            << "debug " << debug;
        // 8 January: before the moved hunt, in its first week otherwise.
        EXPECT_EQ(WeeklyHuntData::GetActivePeriod(), debug ? PeriodId::None : PeriodId::PeriodOne) << "debug " << debug;
    }
}

} // namespace
