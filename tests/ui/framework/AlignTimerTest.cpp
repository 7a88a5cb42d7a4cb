/*
 * Builds a timer with a row and a label beneath it, feeds it remaining times through
 * SetTimeRemaining and checks how often the label is written. The rewrites() count carries most of
 * the tests: a call that leaves the shown value unchanged must not write again. Each test gets a
 * new fixture, so the count starts afresh.
 */
#include "ui/framework/timers/AlignTimer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Label.h"
#include "support/EngineTest.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"

#include <gtest/gtest.h>

namespace {

using engine::GameObject;

TimeSpan Hms(int d, int h, int m, int s) {
    return TimeSpan::FromSeconds(((d * 24.0 + h) * 60.0 + m) * 60.0 + s);
}

class AlignTimerTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("Timer");
        timer = go->AddComponent<AlignTimer>();
        GameObject* row = GameObject::Create("Row");
        row->transform()->SetParent(go->transform(), false);
        layout = row->AddComponent<UI::Generic::Layout::HorizontalLayout>();
        GameObject* text = GameObject::Create("Time");
        text->transform()->SetParent(row->transform(), false);
        label = text->AddComponent<engine::ui::Label>();
        // The row and the label are handed to the timer here, before any test calls
        // SetTimeRemaining.
        timer->_timeLayout = layout;
        timer->_timeLabel = label;
    }
    AlignTimer* timer = nullptr;
    UI::Generic::Layout::HorizontalLayout* layout = nullptr;
    engine::ui::Label* label = nullptr;
};

TEST_F(AlignTimerTest, ANewTimerShowsItsFirstValueAtOnce) {
    timer->SetTimeRemaining(Hms(0, 0, 0, 0));
    EXPECT_EQ(timer->rewrites(), 1);
    EXPECT_FALSE(label->text().empty());
    EXPECT_EQ(layout->padding, 2);
}

TEST_F(AlignTimerTest, CrossingTheHourSwitchesFromMinutesToSecondsAndRewrites) {
    timer->SetTimeRemaining(Hms(0, 1, 0, 0));
    const std::string hourText = label->text();
    timer->SetTimeRemaining(Hms(0, 0, 59, 59));
    EXPECT_EQ(timer->rewrites(), 2);
    EXPECT_NE(label->text(), hourText);
}

TEST_F(AlignTimerTest, OverADayOnlyTheHoursRewriteTheLabel) {
    // 2 days 3 hours 10 minutes, counting down a minute a step to 2 days 2 hours 58.
    int rewritesBefore = 0;
    for (int minutes = 10; minutes >= -2; --minutes) {
        // Minutes below zero borrow from the hour: -1 becomes 2 days 2 hours 59 minutes and -2
        // becomes 58.
        const TimeSpan left = minutes >= 0 ? Hms(2, 3, minutes, 0) : Hms(2, 2, 60 + minutes, 0);
        timer->SetTimeRemaining(left);
        // Taken at exactly 2 days 3 hours, the last step before the hour drops.
        if (minutes == 0) rewritesBefore = timer->rewrites();
    }
    EXPECT_EQ(rewritesBefore, 1) << "every minute above the hour rewrote the label";
    EXPECT_EQ(timer->rewrites(), 2) << "dropping below 2 days 3 hours rewrites once";
}

TEST_F(AlignTimerTest, TheSameSecondsEachFrameDoNotRewrite) {
    // Runs from 42.90 down to 42.61 seconds: the whole second stays 42, so the first call is the
    // one that writes.
    for (int frame = 0; frame < 30; ++frame)
        timer->SetTimeRemaining(TimeSpan::FromMilliseconds(42900 - frame * 10));
    EXPECT_EQ(timer->rewrites(), 1);
}

} // namespace
