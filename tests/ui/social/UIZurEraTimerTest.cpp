// The tournament's time-left label over a held tournament ending 2026-12-28 00:00 UTC,
// with the texts of a small language file.
#include "ui/social/UIZurEraTimer.h"

#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "support/EngineTest.h"
#include "support/EnglishTexts.h"
#include "support/FileTestSupport.h"
#include "tournament/HeldTournament.h"
#include "tournament/ZurEraRoot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Builds the timer by hand, with two bare labels in place of a template, over a manager the
// fixture owns. Time comes from the test clock, so At must run before DoTimer for the text to be
// predictable.
class UIZurEraTimerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        previousRoot = UseEnglishTexts(
            resources, R"({"ZURERA_STATE_NEXT_SOON": "Next soon", "ZURERA_STATE_DAYS_LEFT_FORMAT": "{0} days",)"
                       R"("ZURERA_STATE_DAYS_LEFT_SINGLE_FORMAT": "{0} day", "ZURERA_WEEK_TITLE": "Week {0}"})");
        Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
        for (const Strings::Language& language : Strings::languages)
            Strings::SetLanguage(language);
        held.Hold("t1", 7, "2026-12-28T00:00:00", false);
        ZurEra::ZurEraRoot::SetManagerForTests(&held);
        engine::GameObject* go = engine::GameObject::Create("Timer");
        timer = go->AddComponent<UIZurEraTimer>();
        timer->_timerLabel = engine::GameObject::Create("Time")->AddComponent<engine::ui::Label>();
        timer->_currentZurEraWeek = engine::GameObject::Create("Week")->AddComponent<engine::ui::Label>();
        // A marker text: a label that still reads "template" was never written by the timer.
        timer->_timerLabel->SetText("template");
        timer->_currentZurEraWeek->SetText("template");
    }
    void TearDown() override {
        // The root keeps a bare pointer to a member of this fixture, which is destroyed after
        // TearDown, so the pointer has to be dropped first.
        ZurEra::ZurEraRoot::SetManagerForTests(nullptr);
        DropEnglishTexts(previousRoot);
        EngineTest::TearDown();
    }
    void At(int day, int hour, int minute, int second) {
        clock.SetUtcTicks(DateTime(2026, 12, day, hour, minute, second, DateTimeKind::Utc).Ticks());
    }
    std::string Time() const { return timer->_timerLabel->text(); }
    int FontSize() const { return timer->_timerLabel->fontSize(); }

    TempFolder resources;
    std::string previousRoot;
    ZurEra::HeldTournament held;
    UIZurEraTimer* timer = nullptr;
};

TEST_F(UIZurEraTimerTest, TheTextByTimeLeft) {
    struct Case {
        const char* name;
        int day, hour, minute, second;
        std::string text;
        int fontSize;
        bool countingDown;
    };
    // Whole days are cut, not rounded: 21 December 12:00 leaves six and a half days and reads "6
    // days". Exactly 24 hours still counts as "1 day"; one second less switches to the clock form.
    // For 16:54:51 on the 27th, 7 hours, 5 minutes and 9 seconds remain until midnight.
    const Case cases[] = {
        {"2 days 0 hours", 26, 0, 0, 0, "2 days", 24, false},  {"6 days", 21, 12, 0, 0, "6 days", 24, false},
        {"1 day 23 hours", 26, 1, 0, 0, "1 day", 24, false},   {"exactly 1 day", 27, 0, 0, 0, "1 day", 24, false},
        {"23:59:59", 27, 0, 0, 1, "23:59:59", 24, true},       {"07:05:09", 27, 16, 54, 51, "07:05:09", 24, true},
        {"past the end", 28, 0, 0, 1, "Next soon", 15, false},
    };
    for (const Case& c : cases) {
        At(c.day, c.hour, c.minute, c.second);
        timer->DoTimer();
        EXPECT_EQ(Time(), c.text) << c.name;
        EXPECT_EQ(FontSize(), c.fontSize) << c.name;
        EXPECT_EQ(timer->lessThanADayLeft(), c.countingDown) << c.name;
        EXPECT_EQ(timer->_currentZurEraWeek->text(), "Week 7") << c.name;
    }
}

TEST_F(UIZurEraTimerTest, TheCountdownTicksOncePerSecondAndEndsWithTheNextSoonText) {
    At(27, 23, 59, 57);
    timer->DoTimer();
    EXPECT_EQ(Time(), "00:00:03");
    // At 60 frames a second the checks fall 0.5, 1.5 and 2.5 seconds after the start, with 2.5,
    // 1.5 and 0.5 seconds left, which cut to 2, 1 and 0. Looking in mid-second keeps a frame more
    // or less from changing the result.
    Frames(30); // half a second
    EXPECT_EQ(Time(), "00:00:02");
    Frames(60);
    EXPECT_EQ(Time(), "00:00:01");
    Frames(60);
    EXPECT_EQ(Time(), "00:00:00");
    EXPECT_TRUE(timer->lessThanADayLeft());
    // Four seconds in total, one past the end. Zero on the clock is still part of the countdown;
    // only after it come the other text and the smaller font.
    Frames(90);
    EXPECT_EQ(Time(), "Next soon");
    EXPECT_EQ(FontSize(), 15);
    EXPECT_FALSE(timer->lessThanADayLeft());
}

// The manager frees the tournament it replaces: the countdown must not read it after that.
TEST_F(UIZurEraTimerTest, TheCountdownLeavesATournamentTheManagerReplacedAlone) {
    At(27, 23, 59, 57);
    timer->DoTimer();
    EXPECT_EQ(Time(), "00:00:03");
    // Kept alive here only so that a read of it shows as a changed text.
    std::unique_ptr<Tournament> replaced = std::move(held.held);
    held.Hold("t2", 8, "2027-01-04T00:00:00", false);
    // A countdown still running would have moved on by now, so the unchanged text shows that it
    // stopped when the manager's tournament changed.
    Frames(60);
    EXPECT_EQ(Time(), "00:00:03");
    // The new tournament is picked up by the next DoTimer. Its end lies a week after the old one,
    // which with the last seconds of 27 December makes a little over 7 days.
    timer->DoTimer();
    EXPECT_EQ(timer->_currentZurEraWeek->text(), "Week 8");
    EXPECT_EQ(Time(), "7 days");
}

TEST_F(UIZurEraTimerTest, WithoutATournamentTheLabelsKeepTheirTemplateText) {
    // Two cases that DoTimer must survive without touching the labels: a manager that holds no
    // tournament, and no manager at all.
    ZurEra::HeldTournament empty;
    ZurEra::ZurEraRoot::SetManagerForTests(&empty);
    timer->DoTimer();
    EXPECT_EQ(Time(), "template");
    EXPECT_EQ(timer->_currentZurEraWeek->text(), "template");
    ZurEra::ZurEraRoot::SetManagerForTests(nullptr);
    timer->DoTimer();
    EXPECT_EQ(Time(), "template");
}

} // namespace
