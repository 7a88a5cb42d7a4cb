// The relay, the end warnings, the rank rewards and the maintenance window, over a
// tournament the test sets.
#include "tournament/ZurEraNotificationSlideInManager.h"
#include "tournament/ZurEraRewardHelper.h"
#include "tournament/ZurEraRoot.h"

#include "foundation/utilities/time/CDateTime.h"
#include "game/run/Game.h"
#include "localization/Strings.h"
#include "localization/hooks/OnlineSettingsLookup.h"
#include "progression/stats/StatTools.h"
#include "storage/save/services/ZurEraSave.h"
#include "support/OnlineSettingsTestSupport.h"
#include "tournament/HeldTournament.h"
#include "tournament/SaveSupport.h"
#include "tournament/countries/CountryManager.h"
#include "tournament/service/Tournament.h"
#include "ui/framework/SlideInTestSupport.h"
#include "ui/framework/controller/UIScreenController.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace ZurEra;

using Settings = settingstest::MapSettings;

// Runs each test against a held tournament and a clock the test moves itself. The manager is a
// member handed to ZurEraRoot as a plain pointer, and the banners vector collects the value of
// each timer slide-in in the order shown, so a test can compare whole sequences such as 10 then 1.
class TournamentScheduleTest : public SlideInTest {
protected:
    void SetUp() override {
        SlideInTest::SetUp();
        clock.SetUtcTicks(DateTime(2026, 12, 28, 11, 35, 0, DateTimeKind::Utc).Ticks()); // 25 min before the end
        ZurEraRoot::SetManagerForTests(&manager);
        // Other slide-in types are ignored, so banners holds just the minutes of the end warnings.
        // The callback captures the fixture, which is why TearDown drops the connection first.
        shownConnection = UIScreenController::OnSlideInShown.Subscribe([this](const SlideIn& s) {
            if (s.type == SlideInType::ZurEraTimer) banners.push_back(s.value);
        });
    }
    // Undoes SetUp in reverse. The root must let go of the manager here, because the member dies
    // with the fixture and the pointer would outlive it.
    void TearDown() override {
        shownConnection = {};
        ZurEraRoot::SetManagerForTests(nullptr);
        SlideInTest::TearDown();
    }
    // Advances in one-second frames, so a warning can fire at its own second. A fraction of a
    // second is cut off: 14.9 minutes gives 894 frames and 0.2 gives 12.
    void Minutes(double minutes) {
        for (int i = 0; i < static_cast<int>(minutes * 60); ++i)
            Frame(1.0);
    }

    HeldTournament manager;
    std::vector<int> banners;
    engine::Connection shownConnection;
};

TEST_F(TournamentScheduleTest, TheRelayPassesChangesOnAndMakesAMissingOneAnUpdate) {
    std::vector<TournamentChangedEventArgs> heard;
    ZurEraEventsHandler::instance().TriggerOnZurEraChanged(); // nobody listens: dropped
    engine::Connection listening = ZurEraEventsHandler::instance().OnZurEraChangedEvent.Subscribe(
        [&](const TournamentChangedEventArgs& args) { heard.push_back(args); });
    // A trigger without arguments arrives as an update without a change of tournament. The next
    // line takes the other route, through the manager's own event, and its arguments must arrive
    // as they were given.
    ZurEraEventsHandler::instance().TriggerOnZurEraChanged();
    manager.changed.Invoke(TournamentChangedEventArgs{true, false});
    // Two and not three: the trigger sent before the subscription is not kept for later listeners.
    // This is an ASSERT because the lines below index into the vector.
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_FALSE(heard[0].tournamentDidChange);
    EXPECT_TRUE(heard[0].tournamentWasUpdated);
    EXPECT_TRUE(heard[1].tournamentDidChange);
    EXPECT_FALSE(heard[1].tournamentWasUpdated);
}

// Walks the clock past both marks for a 12:00 end. From 11:35 the steps reach 11:49:54 with no
// banner, 11:50:06 with the ten-minute one, and 11:59:06, where the one-minute banner is expected
// just for the case in a run.
TEST_F(TournamentScheduleTest, WarningsTenMinutesAnywhereAndOneMinuteInARun) {
    engine::GameObject* gameObject = engine::GameObject::Create("Game");
    auto* game = gameObject->AddComponent<VARNOK::Orvane::Game>();
    struct Case {
        bool inRun;
        std::vector<int> banners;
    };
    for (const Case& c : {Case{true, {10, 1}}, Case{false, {10}}}) {
        SCOPED_TRACE(c.inRun);
        banners.clear();
        // The previous case moved the clock about 24 minutes on, so each case starts again from
        // 11:35 with an empty banner list.
        clock.SetUtcTicks(DateTime(2026, 12, 28, 11, 35, 0, DateTimeKind::Utc).Ticks());
        game->IsInGame.SetValue(c.inRun);
        ZurEraNotificationSlideInManager::Init();
        // The second case gets its own id and an end half a second later, so it is not taken for
        // the end already scheduled.
        manager.Hold(c.inRun ? "w1" : "w2", 51, c.inRun ? "2026-12-28T12:00:00" : "2026-12-28T12:00:00.5", false);
        auto* warnings = ZurEraNotificationSlideInManager::instance();
        ASSERT_TRUE(warnings->doUseTimer());
        EXPECT_EQ(warnings->timeToShowOnLabel(), 10);
        Minutes(14.9);
        EXPECT_TRUE(banners.empty());
        game->IsInGame.SetValue(c.inRun); // the game object settles its own state in its first frames
        Minutes(0.2);
        EXPECT_EQ(banners, std::vector<int>{10});
        Minutes(9.0);
        EXPECT_EQ(banners, c.banners);
        // Holds for both cases: once the one-minute mark has passed, nothing is left to schedule,
        // whether or not a banner was shown for it.
        EXPECT_FALSE(warnings->doUseTimer());
    }
}

// At 11:55 the ten-minute mark of 11:50 is already past, so the schedule goes straight to one
// minute, at 11:59. No frames run in this test; holding a tournament is enough to set the
// schedule.
TEST_F(TournamentScheduleTest, FiveMinutesLeftScheduleOnlyTheOneMinuteWarningAndTheSameEndKeepsIt) {
    clock.SetUtcTicks(DateTime(2026, 12, 28, 11, 55, 0, DateTimeKind::Utc).Ticks());
    ZurEraNotificationSlideInManager::Init();
    manager.Hold("w3", 51, "2026-12-28T12:00:00", false);
    auto* warnings = ZurEraNotificationSlideInManager::instance();
    ASSERT_TRUE(warnings->doUseTimer());
    EXPECT_EQ(warnings->timeToShowOnLabel(), 1);
    EXPECT_EQ(warnings->warningTimeUtc(), DateTime(2026, 12, 28, 11, 59, 0, DateTimeKind::Utc));
    manager.Hold("w3", 51, "2026-12-28T12:00:00", true); // same end: left alone
    EXPECT_EQ(warnings->timeToShowOnLabel(), 1);
    manager.Hold("w4", 52, "2027-01-04T12:00:00", false); // a new end reschedules
    EXPECT_EQ(warnings->timeToShowOnLabel(), 10);
    EXPECT_EQ(warnings->warningTimeUtc(), DateTime(2027, 1, 4, 11, 50, 0, DateTimeKind::Utc));
}

// Checks that a long wait does not shift the warning. From 21 December 12:00, 167 hour-long frames
// lead to 28 December 11:00, and 2999 one-second frames to 11:49:59, the last second without a
// banner.
TEST_F(TournamentScheduleTest, AWeekAwayTheWarningStillFallsOnItsMinute) {
    clock.SetUtcTicks(DateTime(2026, 12, 21, 12, 0, 0, DateTimeKind::Utc).Ticks());
    ZurEraNotificationSlideInManager::Init();
    manager.Hold("w5", 51, "2026-12-28T12:00:00", false);
    // Six days and 23 h 50 min of one-second frames would be slow; hour-long frames
    // move the same clock up to the last hour.
    for (int i = 0; i < 6 * 24 + 23; ++i)
        Frame(3600.0);
    for (int i = 0; i < 49 * 60 + 59; ++i)
        Frame(1.0);
    EXPECT_TRUE(banners.empty());
    // The first frame lands on 11:50:00 and the second on 11:50:01, so the banner may come on the
    // mark or one frame after it, but it must come once.
    Frame(1.0);
    Frame(1.0);
    EXPECT_EQ(banners, std::vector<int>{10});
}

// The reward's rank starts at 1 while the stat names start at 0, so rank 4 counts ZurEraRank3.
// Ranks 1, 2 and 4 also count ZurEraRank5orBetter, but rank 5 does not. Ranks 0 and 12 lie outside
// the range and count nothing.
TEST_F(TournamentScheduleTest, RankRewardStatsByRank) {
    struct Case {
        int rank;
        std::vector<Stat> counted;
    };
    const std::vector<Case> cases = {{1, {Stat::ZurEraRank0, Stat::ZurEraRank5orBetter}},
                                     {2, {Stat::ZurEraRank1, Stat::ZurEraRank5orBetter}},
                                     {4, {Stat::ZurEraRank3, Stat::ZurEraRank5orBetter}},
                                     {5, {Stat::ZurEraRank4}},
                                     {6, {Stat::ZurEraRank5}},
                                     {11, {Stat::ZurEraRank10}},
                                     {12, {}},
                                     {0, {}}};
    // Holds stats that no case expects, such as ZurEraRank9, so that a rank counted one place off,
    // or a second stat counted by mistake, also fails the test.
    const std::vector<Stat> all = {
        Stat::ZurEraRank0, Stat::ZurEraRank1, Stat::ZurEraRank2,  Stat::ZurEraRank3,         Stat::ZurEraRank4,
        Stat::ZurEraRank5, Stat::ZurEraRank9, Stat::ZurEraRank10, Stat::ZurEraRank5orBetter, Stat::ZurEraFriendsBeaten};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        // The stats keep their values from case to case, and several cases raise the same one, so
        // each case compares with a snapshot of its own instead of with fixed totals.
        std::map<Stat, int> before;
        for (Stat s : all)
            before[s] = StatTools::GetValue(s);
        ZurEraRewardHelper::CelebrationReward reward;
        reward.rank = c.rank;
        ZurEraRewardHelper::TrackRewardStats(reward);
        for (Stat s : all) {
            const bool counted = std::find(c.counted.begin(), c.counted.end(), s) != c.counted.end();
            EXPECT_EQ(StatTools::GetValue(s) - before[s], counted ? 1 : 0) << static_cast<int>(s);
        }
    }
}

TEST_F(TournamentScheduleTest, APaidOutTournamentPrizeCountsItsRankAndTellsTheViews) {
    std::vector<TournamentChangedEventArgs> heard;
    engine::Connection listening = ZurEraEventsHandler::instance().OnZurEraChangedEvent.Subscribe(
        [&](const TournamentChangedEventArgs& args) { heard.push_back(args); });
    const int rank0Before = StatTools::GetValue(Stat::ZurEraRank0);
    const int topFiveBefore = StatTools::GetValue(Stat::ZurEraRank5orBetter);
    auto prize = std::make_shared<ZurEraRewardHelper::CelebrationReward>();
    prize->rewardType = UI::Screens::RewardManagement::CelebrationRewardType::zurEra;
    prize->rank = 1;
    // Goes through the general payout of the screen controller instead of calling the tracking
    // directly, so it also covers the step from the reward type to the tournament's stats and
    // event.
    UIScreenController::PayoutCelebrationReward(prize);
    EXPECT_EQ(StatTools::GetValue(Stat::ZurEraRank0), rank0Before + 1);
    EXPECT_EQ(StatTools::GetValue(Stat::ZurEraRank5orBetter), topFiveBefore + 1);
    // Fresh arguments: a paid prize is neither another tournament nor new data.
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(heard[0].tournamentDidChange);
    EXPECT_FALSE(heard[0].tournamentWasUpdated);
}

// Follows two results in a row. Week 5 becomes pending and is never opened; when week 6 arrives,
// week 5 must be paid before its pending values are replaced, as the save's pending fields
// describe one result at a time.
TEST_F(TournamentScheduleTest, ANewerResultPaysTheUnopenedOlderOneSilently) {
    ZurEraSave::SetPendingZurEraResultID("");
    ZurEraSave::SetLastZurEraResultAwardedID("");
    manager.ownScore = 120; // rank index 1 of 1000/500/100/50/10: reaching a best counts as the rank above
    manager.AddFriend("f1", 60);
    manager.AddFriend("f2", 120);
    manager.AddFriend("s1", 10, false);
    manager.Hold("week5", 5, "2026-12-21T12:00:00", true, {{"f1", 60}, {"f2", 120}, {"s1", 10}});
    ZurEraRewardHelper::RefreshPendingResults();
    EXPECT_TRUE(ZurEraRewardHelper::ShouldShowResults());
    EXPECT_EQ(ZurEraSave::pendingZurEraResultID(), "week5");
    EXPECT_EQ(ZurEraSave::pendingZurEraResultsRank(), 1);
    EXPECT_EQ(ZurEraSave::pendingZurEraResultsWeek(), 5);
    EXPECT_EQ(ZurEraSave::pendingZurEraBeatenFriendsAward(), 0); // the first result counts none
    ZurEraRewardHelper::RefreshPendingResults();                 // the same result again: nothing
    EXPECT_EQ(ZurEraSave::pendingZurEraResultID(), "week5");

    std::vector<TournamentChangedEventArgs> heard;
    engine::Connection listening = ZurEraEventsHandler::instance().OnZurEraChangedEvent.Subscribe(
        [&](const TournamentChangedEventArgs& args) { heard.push_back(args); });
    // Week 5 is pending with rank index 1, which is paid as rank 2 and so counts ZurEraRank1.
    const int rank1Before = StatTools::GetValue(Stat::ZurEraRank1);
    // 600 reaches the 500 step, index 1, and so gets the rank above it, index 0.
    manager.ownScore = 600; // rank index 0
    manager.AddFriend("f3", 600);
    // The clock still stands at 11:35, before this end, so week 6 becomes a result here without
    // the clock reaching 12:00.
    manager.Hold("week6", 6, "2026-12-28T12:00:00", true, {{"f1", 60}, {"f2", 120}, {"f3", 600}, {"s1", 10}});
    // Drops anything that holding week 6 sent to the listener, so the one event expected below
    // comes from the refresh.
    heard.clear();
    ZurEraRewardHelper::RefreshPendingResults();
    EXPECT_EQ(StatTools::GetValue(Stat::ZurEraRank1), rank1Before + 1) << "week 5 paid without a celebration";
    EXPECT_EQ(ZurEraSave::lastZurEraResultAwardedID(), "week5");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(heard[0].tournamentDidChange);
    EXPECT_FALSE(heard[0].tournamentWasUpdated);
    EXPECT_EQ(ZurEraSave::pendingZurEraResultID(), "week6");
    EXPECT_EQ(ZurEraSave::pendingZurEraResultsRank(), 0);
    // Friends below 600: neither the stranger nor the friend level with the player.
    EXPECT_EQ(ZurEraSave::pendingZurEraBeatenFriendsAward(), 2);
    EXPECT_TRUE(ZurEraRewardHelper::ShouldShowResults());
    // The pending index 0 comes back as rank 1, the numbering that the reward tracking expects.
    const ZurEraRewardHelper::CelebrationReward reward = ZurEraRewardHelper::GetPendingReward();
    EXPECT_EQ(reward.rank, 1);
    EXPECT_EQ(reward.score, 600);
    EXPECT_EQ(reward.weekNumber, 6);
}

// Sets the sources one after another: first just the player's choice, then a held tournament that
// overrides it, and last no manager at all. Codes are given in upper case and found in lower case.
TEST_F(TournamentScheduleTest, TheCurrentCountryIsTheTournamentsElseTheChosenOne) {
    CountryManager& countries = CountryManager::instance();
    manager.chosen = "NO";
    EXPECT_EQ(countries.GetCurrentTournamentCountry().countryCode, "no");
    // The index must point at the same country as the direct lookup, so both are checked after
    // each change.
    EXPECT_EQ(countries.GetListOfCountries()[static_cast<size_t>(countries.GetCurrentCountryIndex())].countryCode,
              "no");
    manager.Hold("se-1", 1, "2026-12-28T12:00:00", false, {}, "SE");
    EXPECT_EQ(countries.GetCurrentTournamentCountry().countryCode, "se");
    EXPECT_EQ(countries.GetListOfCountries()[static_cast<size_t>(countries.GetCurrentCountryIndex())].countryCode,
              "se");
    manager.Hold("gu-1", 1, "2026-12-28T12:00:00", false, {}, "GU"); // a territory: no mother-country step
    // A held tournament whose country is not found gives the default Country and does not fall
    // back to the chosen NO. Index 0 is also a real place in the list, so the index alone does not
    // show that nothing was found.
    EXPECT_EQ(countries.GetCurrentTournamentCountry(), Country());
    EXPECT_EQ(countries.GetCurrentCountryIndex(), 0);
    ZurEraRoot::SetManagerForTests(nullptr);
    EXPECT_EQ(countries.GetCurrentTournamentCountry(), Country());
    EXPECT_EQ(countries.GetCurrentCountryIndex(), 0);
}

// The lookup is given a pointer to the local settings, so it must be removed before the test
// returns. The checks are all EXPECT, which carries on after a failure and still reaches the
// removal.
TEST_F(TournamentScheduleTest, MaintenanceWindowAndMessage) {
    Settings settings;
    OnlineSettingsLookup::Install(&settings);
    struct Case {
        std::string end;
        bool active;
    };
    // Now is 28-12-2026 11:35 UTC.
    for (const Case& c :
         {Case{"28-12-2026 12:00:00", true}, Case{"28-12-2026 11:00:00", false}, Case{"29.12.2026 08.30.00", true},
          Case{"12/29/2026 08:30:00", false}, Case{"soon", false}, Case{"", false}, Case{"31-12-2026", true}}) {
        // The end is read day first, with dashes or dots, and the time may be left out. 12/29/2026
        // lies ahead of the clock and is still inactive, so text in another form opens no window.
        settings.values["top_run_maintenance_timestamp_end"] = c.end;
        EXPECT_EQ(ZurEraMaintenance::IsActive(), c.active) << c.end;
    }
    std::string line1, line2, line3;
    settings.values["top_run_maintenance_message"] = "Back soon;We are tuning;the tournament";
    ZurEraMaintenance::GetMessage(line1, line2, line3);
    EXPECT_EQ(line1, "Back soon");
    EXPECT_EQ(line2, "We are tuning");
    EXPECT_EQ(line3, "the tournament");
    for (const char* message : {"Back soon;We are tuning", "a;b;c;d", ""}) {
        settings.values["top_run_maintenance_message"] = message;
        ZurEraMaintenance::GetMessage(line1, line2, line3);
        EXPECT_EQ(line1, std::string(Strings::Get("ZURERA_MAINTENANCE_LINE1").value_or(""))) << message;
        EXPECT_EQ(line3, std::string(Strings::Get("ZURERA_MAINTENANCE_LINE3").value_or(""))) << message;
    }
    OnlineSettingsLookup::Remove(&settings);
}

} // namespace
