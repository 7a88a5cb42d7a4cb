// The weekly hunt tester, tapped through the hit test: a period moved to start now
// or to end shortly, its progress set, and everything undone.
#include "devtools/hunt/WeeklyHuntTesterPopup.h"
#include "devtools/DevToolsPopupTestSupport.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "events/hunt/WeeklyHuntData.h"
#include "foundation/utilities/time/CDateTime.h"

namespace {

using DevTools::WeeklyHuntTesterPopup;
constexpr std::string_view kPopup = "WeeklyHuntTesterPopup";
// Every period's goal, so "almost complete" is expected as 9.
constexpr int32_t kGoal = 10;

int64_t UnixNow() {
    // Ticks since the Unix epoch, cut to whole seconds by the integer division.
    return (Tessal::CDateTime::UtcNow().Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
}
int64_t Unix(const DateTime& t) {
    return (t.Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
}

class WeeklyHuntTesterPopupTest : public DevToolsPopupTest {
protected:
    void SetUp() override {
        DevToolsPopupTest::SetUp();
        // Three weeks, the first starting two days from now.
        auto asset = std::make_shared<WeeklyHuntEditorData>();
        // Starting in the future means that no period is running yet, so a running one can only
        // come from the tester's shift.
        const int64_t first = UnixNow() + 2 * 24 * 3600;
        for (int64_t i = 0; i < 3; ++i) {
            WeeklyHuntEditorData::PeriodData period;
            period.itemsToCollect = kGoal;
            period.serializedPeriodStartDate = first + i * 7 * 24 * 3600;
            // Each period ends one second before the next begins, so they follow on without
            // overlapping.
            period.serializedPeriodEndDate = first + (i + 1) * 7 * 24 * 3600 - 1;
            asset->periodData.push_back(period);
        }
        WeeklyHuntData::ResetForTests(asset);
        engine::Resources::RegisterTemplate<WeeklyHuntTesterPopup>();
        registered.push_back(std::string(UIScreenController::POPUP_RESOURCE_PATH) + std::string(kPopup));
        // Read back from the loaded data, as the reference for "nothing moved" and for the reset.
        m_start = Unix(Period(1).periodStartDate);
    }
    void TearDown() override {
        WeeklyHuntData::ResetForTests();
        DevToolsPopupTest::TearDown();
    }
    void Open() {
        controller->PushPopup(kPopup);
        Frame();
        Frame();
    }
    // Ids count from 1 in the order of the asset's periods.
    static WeeklyHuntData::WeeklyHuntPeriodData& Period(int32_t id) { return *WeeklyHuntData::GetHuntData().at(id); }

    int64_t m_start = 0;
};

TEST_F(WeeklyHuntTesterPopupTest, TheTimingsAndProgressStatesMapToOffsetsAndCounts) {
    using Timing = WeeklyHuntTesterPopup::PeriodTiming;
    using State = WeeklyHuntTesterPopup::ProgressStates;
    EXPECT_EQ(WeeklyHuntTesterPopup::OffsetFor(Timing::None), 0);
    EXPECT_EQ(WeeklyHuntTesterPopup::OffsetFor(Timing::Beginning), 0);
    // A negative offset counts back from the end of the period, whereas 0 stands for its start.
    EXPECT_EQ(WeeklyHuntTesterPopup::OffsetFor(Timing::FiveMinsToExpiry), -300);
    EXPECT_EQ(WeeklyHuntTesterPopup::OffsetFor(Timing::ThirtySecsToExpiry), -30);
    EXPECT_EQ(WeeklyHuntTesterPopup::ProgressFor(State::Zero, 10), 0);
    EXPECT_EQ(WeeklyHuntTesterPopup::ProgressFor(State::AlmostComplete, 10), 9);
    EXPECT_EQ(WeeklyHuntTesterPopup::ProgressFor(State::Complete, 10), 10);
    // No value means that the progress is left alone, which differs from Zero, where it is set to
    // 0.
    EXPECT_EQ(WeeklyHuntTesterPopup::ProgressFor(State::None, 10), std::nullopt);
}

TEST_F(WeeklyHuntTesterPopupTest, APeriodStartsNowOrEndsShortlyWithItsProgressAndTheResetUndoesIt) {
    Open();
    TapPart(kPopup, "Week");
    EXPECT_EQ(Row("PeriodFour"), nullptr) << "the last period cannot be chosen";
    TapRow("PeriodTwo");
    CloseList();
    // Period two would end about 16 days from now, so the whole schedule has to move back by
    // nearly that much to leave 30 seconds.
    Choose(kPopup, "Timing", "ThirtySecsToExpiry");
    Choose(kPopup, "Progress", "AlmostComplete");
    TapPart(kPopup, "Save");
    EXPECT_EQ(controller->GetCurrentPopupName(), "");
    // The shift is whole seconds, from a clock the frames have moved on by fractions.
    EXPECT_NEAR(static_cast<double>(Unix(Period(2).periodEndDate) - UnixNow()), 30.0, 1.0);
    EXPECT_EQ(Period(2).itemsCollected, kGoal - 1);
    EXPECT_EQ(Unix(Period(3).periodStartDate) - Unix(Period(2).periodStartDate), 7 * 24 * 3600)
        << "every period moves by the same amount";

    // No week is chosen this time; the reopened popup still acts on period two. The schedule is
    // already shifted by the first save, and that shift must not be counted twice when the start
    // is moved to now.
    Open();
    Choose(kPopup, "Timing", "Beginning");
    Choose(kPopup, "Progress", "Complete");
    TapPart(kPopup, "Save");
    EXPECT_NEAR(static_cast<double>(Unix(Period(2).periodStartDate) - UnixNow()), 0.0, 1.0);
    EXPECT_EQ(Period(2).itemsCollected, kGoal);

    Open();
    TapPart(kPopup, "Reset");
    EXPECT_EQ(Unix(Period(1).periodStartDate), m_start);
    EXPECT_EQ(Period(2).itemsCollected, 0);
    // The stored offset is removed, not just set to zero.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(WeeklyHuntData::DEBUG_TIME_OFFSET_PLAYER_PREFS_KEY));
}

TEST_F(WeeklyHuntTesterPopupTest, WithoutAPeriodNothingMoves) {
    Open();
    // Progress is chosen but no week, so there is no period to apply it to and Save leaves both
    // dates and counts as they were.
    Choose(kPopup, "Progress", "Complete");
    TapPart(kPopup, "Save");
    EXPECT_EQ(Unix(Period(1).periodStartDate), m_start);
    for (int32_t id : {1, 2, 3})
        EXPECT_EQ(Period(id).itemsCollected, 0);
}

} // namespace
