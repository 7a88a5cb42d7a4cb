/*
 * Ties the streak kept in the save to what the pause screen's widgets show: the reward box, its
 * five day cells and its timer. Tests write the save first, mostly through Streak, then have the
 * widget refresh by a direct call, a message or a return from the background, and read back its
 * labels and active flags. EventsSave is static state that the widgets and the tests share, so a
 * test sets the values it depends on before the refresh that reads them.
 */
#include "ui/rewards/challenges/ChallengesTestSupport.h"

#include "foundation/utilities/time/CDateTime.h"
#include "storage/save/services/EventsSave.h"
#include "ui/rewards/challenges/daily/DailyChallengeRewardHelper.h"
#include "ui/rewards/challenges/daily/DayHelper.h"
#include "ui/rewards/challenges/daily/UIDailyTimer.h"

#include <gtest/gtest.h>

#include <array>

namespace {

using UI::Screens::PauseScreenInternal::DailyChallengeRewardHelper;

// Today's word expires on 10 June; the last payout was `lastPayoutDaysAgo` days
// before it (0: today's word is found).
void Streak(int32_t wordsInRow, int32_t lastPayoutDaysAgo) {
    const DateTime expiry(2026, 6, 10, 23, 0, 0, DateTimeKind::Utc);
    EventsSave::SetWordHuntExpireTime(expiry);
    EventsSave::SetWordHuntWordsInRow(wordsInRow);
    // A plain subtraction with no wrap into the previous year. 10 June 2026 is day 161, so 0 gives
    // 161 (paid today), 1 gives 160 (paid yesterday) and 5 gives 156.
    EventsSave::SetWordHuntLastPayoutDayOfYear(expiry.DayOfYear() - lastPayoutDaysAgo);
}

class StreakTest : public ChallengesTest {
protected:
    DailyChallengeRewardHelper* MakeBox() {
        return FromTemplate([](engine::GameObject& t) { DailyChallengeRewardHelper::Create(t); })
            ->GetComponentInChildren<DailyChallengeRewardHelper>();
    }
    DayHelper* MakeDay(DayHelper::DayType type) {
        return FromTemplate([type](engine::GameObject& t) { DayHelper::Create(t, type); })
            ->GetComponentInChildren<DayHelper>();
    }
    // Joins the names of the pictures that are switched on. A picture left over from an earlier
    // refresh therefore shows up as "box+6bags" and fails the comparison, and no picture at all
    // gives an empty string.
    static std::string Picture(const DailyChallengeRewardHelper& box) {
        std::string shown;
        const std::pair<const char*, const engine::Ref<engine::GameObject>*> pictures[] = {
            {"box", &box._mysteryBoxReward},
            {"3bags", &box._3BagsReward},
            {"6bags", &box._6BagsReward},
            {"superbox", &box._superMysteryBoxReward}};
        for (const auto& [name, picture] : pictures)
            if ((*picture)->activeSelf()) shown += shown.empty() ? name : std::string("+") + name;
        return shown;
    }
};

} // namespace

// The reward goes by today's place in the streak, counted from 0: the words in a row while today
// is open, one less once today is found. So 3 open and 4 found both mean place 3 and show 1500,
// differing only in the checkmark. Places past the last reward stay on the super box (7 found is
// place 6), and a payout older than yesterday starts again at place 0, whatever the saved count.
TEST_F(StreakTest, ThePauseBoxShowsTodaysRewardOfTheStreak) {
    struct Case {
        const char* name;
        int32_t inRow;
        int32_t lastPayoutDaysAgo;
        const char* picture;
        const char* text;
        bool coin;
        bool check;
    } cases[] = {
        {"first day", 0, 5, "box", "Mystery box", false, false},
        {"three in a row, today open", 3, 1, "6bags", "1500", true, false},
        {"four in a row, today found", 4, 0, "6bags", "1500", true, true},
        {"two in a row, today open", 2, 1, "3bags", "1050", true, false},
        {"five, today found", 5, 0, "superbox", "Super box", false, true},
        {"seven, today found", 7, 0, "superbox", "Super box", false, true},
        {"broken for days", 3, 3, "box", "Mystery box", false, false},
    };
    // One box goes through the cases in turn, so Refresh must also switch off the picture, coin
    // and checkmark that the case before left on.
    DailyChallengeRewardHelper* box = MakeBox();
    for (const Case& c : cases) {
        Streak(c.inRow, c.lastPayoutDaysAgo);
        box->Refresh();
        EXPECT_EQ(Picture(*box), c.picture) << c.name;
        EXPECT_EQ(box->_rewardLabel->text(), c.text) << c.name;
        EXPECT_EQ(box->_coinIcon->gameObject()->activeSelf(), c.coin) << c.name;
        EXPECT_EQ(box->_checkmark->gameObject()->activeSelf(), c.check) << c.name;
    }
}

// The coin icon and the printed reward text stand side by side, the pair centred under
// the picture; a box's text alone is centred.
TEST_F(StreakTest, ThePauseBoxCentresTheRewardTextWithItsCoinIcon) {
    struct Case {
        const char* name;
        int32_t inRow;
        bool coin;
    } cases[] = {
        {"coins", 2, true},
        {"a box", 0, false},
    };
    DailyChallengeRewardHelper* box = MakeBox();
    const float centre = box->transform()->position().x;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Streak(c.inRow, 1);
        box->Refresh();
        Frame();
        const std::array<engine::Vector3, 4> text = box->_rewardLabel->worldCorners();
        const float textWidth = box->_rewardLabel->printedSize().x;
        // Corners 0 and 2 lie diagonally opposite, so their mean x is the middle of the label's
        // rectangle. The printed text can be narrower than that rectangle, hence half of its own
        // width is taken off instead of using the corner itself.
        const float textLeft = (text[0].x + text[2].x) / 2 - textWidth / 2;
        const float textRight = textLeft + textWidth;
        // Text of zero width at the centre would pass the symmetry check below without anything
        // being shown.
        ASSERT_GT(textWidth, 0.0f);
        if (c.coin) {
            const std::array<engine::Vector3, 4> coin = box->_coinIcon->worldCorners();
            EXPECT_LT(coin[2].x, textLeft) << "the icon left of the text";
            // Both sides are negative when the pair straddles the centre: with the centre at 0, an
            // icon starting at -50 and a text ending at 50 give -50 and -50.
            EXPECT_NEAR(coin[0].x - centre, centre - textRight, 1.0f) << "the pair centred";
        } else {
            EXPECT_NEAR(textLeft - centre, centre - textRight, 1.0f) << "the text centred";
        }
    }
}

TEST_F(StreakTest, TheRefreshMessageAndTheReturnFromTheBackgroundRefreshTheBox) {
    DailyChallengeRewardHelper* box = MakeBox();
    Streak(0, 5);
    box->Refresh();
    // Changes the save alone. The box last drew place 0 with its mystery box, so "1500" can appear
    // only if the message made it read the save again.
    Streak(3, 1);
    engine::ui::Messages::Send(*box->gameObject(), "RefreshDailyChallenge");
    EXPECT_EQ(box->_rewardLabel->text(), "1500");
    Streak(5, 0);
    box->OnApplicationPause(false);
    EXPECT_EQ(Picture(*box), "superbox");
}

TEST_F(StreakTest, TheTimerFallsBackToTheDeviceClockAndAsksForARefreshAfterTheBackground) {
    // The box as the pause screen's template builds it, with its timer.
    DailyChallengeRewardHelper* box = MakeBox();
    auto* timer = box->gameObject()->GetComponentInChildren<UIDailyTimer>();
    ASSERT_NE(timer, nullptr);
    ASSERT_NE(timer->_timerLabel.get(), nullptr);

    EventsSave::SetWordHuntExpireTime(Tessal::CDateTime::UtcNow().AddSeconds(-10));
    // The saved expiry is already 10 seconds past while the device's own is 125 seconds ahead.
    // Expecting more than 100 leaves 25 seconds for a slow run.
    EventsSave::wordHuntExpireDeviceTime = Tessal::CDateTime::UtcNow().AddSeconds(125);
    Frame();
    EXPECT_GT(UIDailyTimer::TimeLeft().TotalSeconds(), 100.0) << "the device clock's time left";
    EXPECT_EQ(timer->_timerLabel->text().empty(), false);
    const std::string shown = timer->_timerLabel->text();

    EventsSave::SetWordHuntExpireTime(Tessal::CDateTime::UtcNow().AddSeconds(3600));
    Streak(3, 1);
    // Streak has just put the expiry back to its fixed June date, so the hour ahead has to be set
    // after it. The payout day still counts from June, which is why the reward is checked below
    // only for no longer being "stale".
    EventsSave::SetWordHuntExpireTime(Tessal::CDateTime::UtcNow().AddSeconds(3600));
    box->_rewardLabel->SetText("stale");
    timer->OnApplicationPause(true);
    timer->OnApplicationPause(false);
    // The return from the background only marks the refresh as pending; the next frame carries it
    // out and clears the mark.
    EXPECT_TRUE(timer->refreshPending());
    Frame();
    EXPECT_NE(timer->_timerLabel->text(), shown);
    EXPECT_FALSE(timer->refreshPending());
    EXPECT_NE(box->_rewardLabel->text(), "stale") << "the page above was asked to refresh";
    // A static value, which would otherwise carry over into later tests.
    EventsSave::wordHuntExpireDeviceTime = {};
}

TEST_F(StreakTest, DayCellsShowTheirPlaceInTheStreak) {
    Streak(2, 1); // today is day index 2, not yet found
    struct Case {
        int32_t index;
        const char* label;
        bool check;
        bool active;
    } cases[] = {
        {0, "Day 1", true, false}, {1, "Day 2", true, false}, {2, "Today", false, true}, {3, "Day 4", false, false}};
    for (const Case& c : cases) {
        DayHelper* day = MakeDay(DayHelper::DayType::Regular);
        // Init takes the place counted from 0 and the label counts from 1, so index 3 reads "Day
        // 4" unless that place is today's.
        day->Init(c.index);
        day->RefreshDay();
        EXPECT_EQ(day->_dayLabel->text(), c.label) << c.index;
        EXPECT_EQ(day->_checkMark->gameObject()->activeSelf(), c.check) << c.index;
        EXPECT_EQ(day->_backgroundActive->gameObject()->activeSelf(), c.active) << c.index;
        EXPECT_EQ(day->_divider->gameObject()->activeSelf(), c.active) << c.index;
    }
    DayHelper* last = MakeDay(DayHelper::DayType::LastDay);
    last->Init(4);
    last->RefreshDay();
    EXPECT_EQ(last->_dayLabel->text(), "Day 5");
    EXPECT_EQ(last->_rewardLabel->text(), "Super box");
    EXPECT_EQ(static_cast<engine::Color32>(last->_dayLabel->color()), last->_inactiveLastDayDayColor);
    EXPECT_FALSE(last->_checkMark->gameObject()->activeSelf());

    Streak(5, 0); // the fifth word found today
    // Five words with today found put today at place 4, this cell's own. Init is not called again:
    // the cell keeps its index from one refresh to the next.
    last->RefreshDay();
    EXPECT_EQ(last->_dayLabel->text(), "Today!");
    EXPECT_TRUE(last->_checkMark->gameObject()->activeSelf());
    EXPECT_FALSE(last->_rewardLabel->gameObject()->activeSelf());
}

// The pause box's streak: the five days beside the reward, each showing its reward and
// its place in the streak at every refresh of the box.
TEST_F(StreakTest, ThePauseBoxsStreakShowsEachDaysPlaceAtEveryRefresh) {
    DailyChallengeRewardHelper* box = MakeBox();
    const std::vector<DayHelper*> days = box->gameObject()->GetComponentsInChildren<DayHelper>(true);
    ASSERT_EQ(days.size(), 5u);
    // Reads the cells anew at each call, so the same lambda serves before and after the message. A
    // "+" after a label stands for a visible checkmark.
    const auto labels = [&days] {
        std::string shown;
        for (const DayHelper* day : days)
            shown += (shown.empty() ? "" : "|") + day->_dayLabel->text() +
                     (day->_checkMark->gameObject()->activeSelf() ? "+" : "");
        return shown;
    };
    Streak(2, 1); // today is day index 2, not yet found
    box->Refresh();
    EXPECT_EQ(labels(), "Day 1+|Day 2+|Today|Day 4|Day 5");
    EXPECT_EQ(days[2]->_rewardLabel->text(), "1050");
    EXPECT_EQ(days[4]->_rewardLabel->text(), "Super box");
    Streak(5, 0); // the fifth word found today
    engine::ui::Messages::Send(*box->gameObject(), "RefreshDailyChallenge");
    EXPECT_EQ(labels(), "Day 1+|Day 2+|Day 3+|Day 4+|Today!+");
}
