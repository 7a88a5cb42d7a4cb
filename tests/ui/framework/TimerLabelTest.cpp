// The countdown label: its time texts, its end, its background re-aligned only when
// the text's length changes, and the clock hand's steps, on the stepped clock.
#include "engine/loop/Time.h"
#include "engine/ui/UiTestSupport.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/WidgetTools.h"
#include "foundation/extensions/MiscExtensions.h"
#include "foundation/utilities/time/TimeSpan.h"
#include "ui/framework/timers/TimeSpinner.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/framework/widgets/layouts/HorizontalLayout.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

using namespace engine;
using namespace engine::ui;
using UI::Generic::TimerHelper;
using UI::Generic::TimeSpinner;
using UI::Generic::Layout::HorizontalAlignment;
using UI::Generic::Layout::HorizontalLayout;

namespace {

class TimerLabelTest : public UiTest {
protected:
    void SetUp() override {
        UiTest::SetUp();
        Tessal::Common::Extensions::MiscExtensions::SetLocalizedTextLookup([](std::string_view key) -> std::string {
            if (key == "TIME_SHORTFORM_DAY") return "d";
            if (key == "TIME_SHORTFORM_HOURS") return "h";
            if (key == "TIME_SHORTFORM_MINUTES") return "m";
            if (key == "TIME_SHORTFORM_SECONDS") return "s";
            return std::string(key);
        });
        MakeRoot();
        Build();
    }
    void TearDown() override {
        Tessal::Common::Extensions::MiscExtensions::SetLocalizedTextLookup(nullptr);
        UiTest::TearDown();
    }

    // The countdown widget: a row of the clock icon and the time over a background.
    void Build() {
        GameObject* go = Child(m_root, "Timer");
        go->SetActive(false);
        go->AddComponent<Widget>();
        timer = go->AddComponent<TimerHelper>();
        GameObject* rowObject = Child(go, "Row");
        rowObject->AddComponent<Widget>();
        row = rowObject->AddComponent<HorizontalLayout>();
        row->autosizeWidget = true;
        row->autosizeWidgetMargin = 10;
        row->padding = 2;
        background = AddWidget<Sprite>(*go, 0);
        row->targetWidget = background;
        frame = AddWidget<Sprite>(*rowObject, 1);
        frame->SetDimensions(16, 16);
        hand = AddWidget<Sprite>(*frame->gameObject(), 2);
        hand->SetType(SpriteType::Filled);
        hand->SetFillAmount(0);
        spinner = hand->gameObject()->AddComponent<TimeSpinner>();
        label = AddWidget<Label>(*rowObject, 3);
        label->SetOverflowMethod(Overflow::ResizeFreely);
        timer->_background = background;
        timer->_animatedClock = hand;
        timer->_clockFrame = frame;
        timer->_timerTime = label;
        timer->_timerLayout = row;
        timer->_timerSpinner = spinner;
        go->SetActive(true);
        ended = timer->onTimerEnded.Subscribe([this] { ++endings; });
    }
    void Seconds(double seconds) {
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i)
            Frame();
    }

    TimerHelper* timer = nullptr;
    HorizontalLayout* row = nullptr;
    Sprite* background = nullptr;
    Sprite* frame = nullptr;
    Sprite* hand = nullptr;
    TimeSpinner* spinner = nullptr;
    Label* label = nullptr;
    Connection ended;
    int endings = 0;
};

} // namespace

TEST_F(TimerLabelTest, TheTimeLeftIsShownInItsTwoLargestUnits) {
    struct Case {
        double seconds;
        const char* text;
    };
    const Case cases[] = {
        {59, "59s"}, {60, "1m 0s"}, {3600, "1h 0m"}, {25 * 3600, "1d 1h"}, {2 * 86400 + 5 * 3600 + 59, "2d 5h"},
    };
    for (const Case& c : cases) {
        timer->StartTimer(TimeSpan::FromSeconds(c.seconds));
        EXPECT_EQ(label->text(), c.text) << c.seconds;
        EXPECT_TRUE(spinner->isRunning());
    }
}

// At the end the label shows nothing left, the clock stops at its expired face and
// the end is told once, however often the countdown was started; an earlier start
// on the running timer only moves the end.
TEST_F(TimerLabelTest, TheEndShowsZeroStopsTheClockAndIsToldOnce) {
    timer->StartTimer(TimeSpan::FromSeconds(30));
    timer->StartTimer(TimeSpan::FromSeconds(2));
    Seconds(2.5);
    EXPECT_EQ(endings, 0);
    Seconds(1);
    EXPECT_EQ(endings, 1);
    EXPECT_EQ(label->text(), "0s");
    EXPECT_FLOAT_EQ(hand->fillAmount(), 0.66f);
    EXPECT_FALSE(hand->invert());
    Seconds(1.5);
    EXPECT_FALSE(spinner->isRunning());
    Seconds(5);
    EXPECT_EQ(endings, 1);
    EXPECT_TRUE(timer->timerIsRunning()) << "an end leaves the timer running";
    // Shown again after its end, it tells the end again at its next tick.
    timer->gameObject()->SetActive(false);
    timer->gameObject()->SetActive(true);
    Seconds(1.1);
    EXPECT_EQ(endings, 2);
    // A stopped countdown keeps its text and tells nothing.
    timer->StartTimer(TimeSpan::FromSeconds(2));
    timer->StopTimer();
    Seconds(4);
    EXPECT_EQ(endings, 2);
    EXPECT_EQ(label->text(), "2s");
    EXPECT_FALSE(spinner->isRunning());
}

// The row is arranged again, and the background follows, only when the text's
// length changes: from "10s" to "9s", not from "12s" to "11s".
TEST_F(TimerLabelTest, TheBackgroundIsRealignedOnlyWhenTheTextLengthChanges) {
    timer->SetAlignment(HorizontalAlignment::Right);
    EXPECT_EQ(row->transform()->localPosition(), (Vector3{-5, 0, 0}));
    EXPECT_EQ(timer->GetComponent<Widget>()->pivot(), Pivot::Right);
    timer->StartTimer(TimeSpan::FromSeconds(12.5));
    const int32_t wide = background->width();
    EXPECT_EQ(timer->GetComponent<Widget>()->width(), wide);
    // A moved row shows whether it was arranged again.
    row->transform()->SetLocalPosition({100, 0, 0});
    Seconds(1.0);
    EXPECT_EQ(label->text(), "11s");
    EXPECT_EQ(row->transform()->localPosition().x, 100);
    Seconds(2.0);
    EXPECT_EQ(label->text(), "9s");
    EXPECT_EQ(row->transform()->localPosition().x, -5);
    EXPECT_LT(background->width(), wide);
    timer->SetAlignment(HorizontalAlignment::Left);
    EXPECT_EQ(row->transform()->localPosition(), (Vector3{5, 0, 0}));
    timer->HideIcon();
    EXPECT_FALSE(frame->gameObject()->activeSelf());
    timer->SetTimerText("Soon");
    EXPECT_EQ(label->text(), "Soon");
    timer->SetTimerColors(Color::red(), Color::blue());
    EXPECT_EQ(label->color(), Color::red());
    EXPECT_EQ(hand->color(), Color::red());
    EXPECT_EQ(background->color(), Color::blue());
}

// The hand steps once a second of real time, also while the game's time stands,
// easing into each of its eight places; a stop keeps the step it was in.
TEST_F(TimerLabelTest, TheClockHandStepsEverySecondOfRealTime) {
    Time::SetTimeScale(0);
    spinner->Animate(true);
    struct Step {
        float fill;
        bool invert;
    };
    const Step steps[] = {{0.25f, true},  {0.5f, true},  {0.75f, true},  {1.0f, true},
                          {0.75f, false}, {0.5f, false}, {0.25f, false}, {0.0f, false}};
    for (const Step& step : steps) {
        Seconds(0.6);
        EXPECT_FLOAT_EQ(hand->fillAmount(), step.fill);
        EXPECT_EQ(hand->invert(), step.invert) << step.fill;
        Seconds(0.4);
    }
    EXPECT_EQ(spinner->currentState(), TimeSpinner::SpinState::Zero) << "a full turn in 8 seconds";
    // However it is stopped, the hand stands where it was and the step is kept; the
    // restart repeats that step from there, one step a second as before.
    struct Stop {
        const char* how;
        std::function<void(bool)> run;
    };
    const Stop stops[] = {
        {"animate off", [&](bool on) { spinner->Animate(on); }},
        {"component disabled", [&](bool on) { spinner->SetEnabled(on); }},
        {"object hidden", [&](bool on) { spinner->gameObject()->SetActive(on); }},
    };
    for (const Stop& stop : stops) {
        SCOPED_TRACE(stop.how);
        const TimeSpinner::SpinState state = spinner->currentState();
        const float from = hand->fillAmount();
        const float target = steps[static_cast<int>(state)].fill;
        Seconds(0.25);
        const float midway = hand->fillAmount();
        EXPECT_GT(std::abs(midway - from), 0.0f);
        EXPECT_GT(std::abs(target - midway), 0.0f);
        stop.run(false);
        EXPECT_FALSE(spinner->isRunning());
        Seconds(1);
        EXPECT_EQ(hand->fillAmount(), midway);
        EXPECT_EQ(spinner->currentState(), state);
        stop.run(true);
        Seconds(0.6);
        EXPECT_FLOAT_EQ(hand->fillAmount(), target) << "the interrupted step again, from where the hand stood";
        EXPECT_EQ(spinner->currentState(), state);
        Seconds(0.4);
        EXPECT_EQ(static_cast<int>(spinner->currentState()), (static_cast<int>(state) + 1) % 8);
    }
    Time::SetTimeScale(1);
}
