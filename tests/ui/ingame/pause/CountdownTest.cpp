// The resume countdown on real time while the run's time stands still, its popup,
// and the resume button's wait after the application comes back.
#include "../IngameTestSupport.h"

#include "engine/ui/widgets/Label.h"
#include "social/SocialManager.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/ingame/pause/ResumeButtonHelper.h"

#include <cmath>

namespace {

using VARNOK::Orvane::Game;

// Fixture for the resume countdown. Tests drive time by hand with Frame(), Frames() and Seconds(),
// and their sums take sixty frames for a second of real time. The countdown loses 1.75 counts in
// such a second, so a count is shorter than a second and three of them last about 1.71 seconds.
class CountdownTest : public IngameTest {
protected:
    // A run paused from the pause screen and back to the HUD: the countdown starts.
    void PauseAndResume() {
        // The run must already be paused when the HUD comes back, because the HUD's return over a
        // paused run is what starts the countdown. Pausing alone starts none, which is why the
        // revive test below can start its own.
        BuildGameScene();
        StartRun();
        controller->PushScreen(UIScreens::PAUSE_SCREEN);
        game->TriggerPause(true);
        Frame();
        controller->PushScreen(UIScreens::INGAME_SCREEN);
    }
    CountdownPopupManager& Countdown() const { return CountdownPopupManager::instance(); }
    // Gives null when the cached screen is no CountdownPopup, so callers check it before use. The
    // popup shows a frame after the HUD's return, hence the Frame() the tests run first.
    CountdownPopup* Popup() const {
        return dynamic_cast<CountdownPopup*>(controller->GetScreenFromCache(UIScreens::COUNTDOWN_POPUP));
    }
};

TEST_F(CountdownTest, ThreeCountsDownInAboutOnePointSevenSecondsOfRealTimeThenTheRunGoesOn) {
    PauseAndResume();
    ASSERT_TRUE(Countdown().isCountdownActive());
    ASSERT_TRUE(game->IsPaused());
    EXPECT_FLOAT_EQ(Countdown().countdownInSeconds(), 3.0f) << "the first frame counts nothing";
    Frame();
    ASSERT_EQ(controller->GetCurrentPopupName(), UIScreens::COUNTDOWN_POPUP);
    CountdownPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    // What the popup shows, frame by frame, until the run goes on.
    std::vector<std::string> numbers;
    // The Frame() that brought the popup up belongs to the countdown too, so the count starts at
    // one. The limit of 400 frames, over six seconds, ends the loop if the run is not resumed.
    int frames = 1;
    while (game->IsPaused() && frames < 400) {
        // A number is noted when it differs from the last one noted, so some thirty frames of "3"
        // give one entry. An empty label, not yet filled, is skipped.
        const std::string shown = popup->_countdownLabel->text();
        if (!shown.empty() && (numbers.empty() || numbers.back() != shown)) numbers.push_back(shown);
        Frame();
        ++frames;
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"3", "2", "1"}));
    // 3 / 1.75 is 1.714 seconds, or about 103 frames, and two frames either way are allowed.
    EXPECT_NEAR(frames / 60.0f, 3.0f / 1.75f, 2.0f / 60.0f);
    EXPECT_FALSE(game->IsPaused());
    EXPECT_FALSE(Countdown().isCountdownActive());
    EXPECT_TRUE(controller->IsPopupQueueEmpty()) << "the popup closed itself";
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

TEST_F(CountdownTest, TheNumberGrowsDuringItsSecond) {
    PauseAndResume();
    Frame();
    CountdownPopup* popup = Popup();
    ASSERT_NE(popup, nullptr);
    engine::Transform& number = *popup->_countdownLabel->transform();
    Frame();
    const float early = number.localScale().x;
    // Fifteen frames take 15 * 1.75 / 60 = 0.44 counts, so both readings fall within the same
    // number. Across a change of number the scale would drop back and the comparison below would
    // not hold.
    Frames(15);
    const float late = number.localScale().x;
    // The part of the current count still to go. With 2.5 left it is 0.5, and the number should
    // stand at 1 + 0.5 * 0.5 = 1.25 of its size. One frame adds about 0.015, so the tolerance
    // below is two frames wide.
    const float fraction = Countdown().countdownInSeconds() - std::floor(Countdown().countdownInSeconds());
    EXPECT_GT(late, early);
    EXPECT_NEAR(late, 1.0f + 0.5f * (1.0f - fraction), 0.03f);
}

TEST_F(CountdownTest, WithoutTheFocusItCountsEveryOtherFrame) {
    PauseAndResume();
    Frame();
    const float before = Countdown().countdownInSeconds();
    Frames(20);
    const float focused = before - Countdown().countdownInSeconds();
    engine::Application::RaiseFocus(false);
    const float unfocusedStart = Countdown().countdownInSeconds();
    Frames(20);
    const float unfocused = unfocusedStart - Countdown().countdownInSeconds();
    engine::Application::RaiseFocus(true);
    // Twenty focused frames take 20 * 1.75 / 60 = 0.583 counts and twenty unfocused ones about
    // 0.29. The wider tolerance on the second covers one counted frame more or less, 0.029,
    // depending on which frame the skipping begins with.
    EXPECT_NEAR(focused, 20 * 1.75f / 60.0f, 0.01f);
    EXPECT_NEAR(unfocused, focused / 2, 0.04f);
}

TEST_F(CountdownTest, TheBackKeyReturnsToThePauseScreenAndTheRunStaysPaused) {
    PauseAndResume();
    Frame();
    ASSERT_EQ(controller->GetCurrentPopupName(), UIScreens::COUNTDOWN_POPUP);
    // The key is down for one frame and up for the next, which makes a single press.
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    Frame();
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    Frame();
    EXPECT_EQ(controller->GetTopScreenName(), UIScreens::PAUSE_SCREEN);
    EXPECT_FALSE(Countdown().isCountdownActive()) << "the HUD's hiding stopped it";
    // Longer than the 1.71 seconds a full countdown takes, so one still running unseen would have
    // resumed the run by now.
    Seconds(3.0f);
    EXPECT_TRUE(game->IsPaused());
}

TEST_F(CountdownTest, TheVideoReviveCountsFiveAndRunsItsOwnEnd) {
    BuildGameScene();
    StartRun();
    game->TriggerPause(true);
    int revived = 0;
    // An end action of the caller's own takes the place of the unpause, so the run must still be
    // paused afterwards.
    Countdown().StartCountdown(5.0f, [&revived] { ++revived; });
    // A second start while it runs is dropped, end action and all.
    int dropped = 0;
    Countdown().StartCountdown(3.0f, [&dropped] { ++dropped; });
    int frames = 0;
    while (Countdown().isCountdownActive() && frames < 400) {
        Frame();
        ++frames;
    }
    // 5 / 1.75 is 2.86 seconds, about 171 frames. Had the second start taken over with its three
    // counts, the loop would have ended after about 103, so this also shows that the first
    // countdown's time was left alone.
    EXPECT_NEAR(frames / 60.0f, 5.0f / 1.75f, 2.0f / 60.0f);
    EXPECT_EQ(revived, 1);
    EXPECT_EQ(dropped, 0);
    EXPECT_TRUE(game->IsPaused()) << "the custom end replaces the unpause";
}

TEST_F(CountdownTest, StoppingRunsNoEndAction) {
    BuildGameScene();
    StartRun();
    game->TriggerPause(true);
    int ended = 0;
    Countdown().StartCountdown(3.0f, [&ended] { ++ended; });
    // Half a second takes 0.875 counts, so the countdown is stopped midway with about 2.1 left.
    // The three seconds after it would be enough for it to finish.
    Frames(30);
    Countdown().StopCountdown();
    Seconds(3.0f);
    EXPECT_EQ(ended, 0);
    EXPECT_TRUE(game->IsPaused());
}

// ---- the resume button's guard

class ResumeButtonTest : public IngameTest {
protected:
    // Builds the button by hand: the fill and its overlay on one object, the label on a child. The
    // fill and the label are both assigned before the first Frame(), so no frame runs on a
    // half-wired button.
    void SetUp() override {
        IngameTest::SetUp();
        engine::GameObject* object = engine::GameObject::Create("ResumeButton");
        auto* fill = object->AddComponent<engine::ui::Widget>();
        auto* look = object->AddComponent<UIButtonOverlayOff>();
        look->_fillSprite = fill;
        engine::GameObject* text = engine::GameObject::Create("Label");
        text->transform()->SetParent(object->transform(), false);
        helper = object->AddComponent<ResumeButtonHelper>();
        helper->label = text->AddComponent<engine::ui::Label>();
        this->fill = fill;
        Frame();
    }
    ResumeButtonHelper* helper = nullptr;
    engine::ui::Widget* fill = nullptr;
};

TEST_F(ResumeButtonTest, AfterTheBackgroundTheButtonWaitsASecondOfRealTime) {
    ASSERT_TRUE(helper->isButtonEnabled());
    // The scale of a paused run. A wait counted in scaled time would not end here, so the button's
    // coming back proves that real time is used.
    engine::Time::SetTimeScale(0);
    engine::Application::RaisePause(true);
    Frame();
    EXPECT_FALSE(helper->isButtonEnabled());
    EXPECT_EQ(helper->label->text(), "Wait...");
    EXPECT_EQ(fill->color(), engine::Color(GlobalColors::FOOTER_BIG_WAIT_COLOR));
    engine::Application::RaisePause(false);
    // 0.9 and then 1.1 seconds after the return, on either side of the one-second wait.
    Seconds(0.9f);
    EXPECT_FALSE(helper->isButtonEnabled()) << "not before a second";
    Seconds(0.2f);
    EXPECT_TRUE(helper->isButtonEnabled());
    EXPECT_EQ(helper->label->text(), "Resume");
    EXPECT_EQ(fill->color(), engine::Color(GlobalColors::FOOTER_BIG_PLAY_RESUME_COLOR));
    engine::Time::SetTimeScale(1);
}

// On an iOS device the button also waits for the friends list to be consolidated with
// the social backend: a second when it is, five without a social service to tell.
TEST_F(ResumeButtonTest, OnIOSTheButtonWaitsForTheFriendsListAtMostFiveSeconds) {
    struct Case {
        const char* name;
        bool social;
        float wait;
    };
    engine::Application::SetFlavour(engine::DeviceFlavour::IOS);
    engine::Time::SetTimeScale(0);
    // The order of the cases counts: the reset at the end of the first is what leaves the second
    // without a social service.
    for (const Case& c : {Case{"friends consolidated", true, 1.0f}, Case{"no social service", false, 5.0f}}) {
        SCOPED_TRACE(c.name);
        if (c.social) {
            ASSERT_TRUE(SocialManager::instance()->consolidatedFriendsCompleted());
        }
        engine::Application::RaisePause(true);
        Frame();
        engine::Application::RaisePause(false);
        // Checked 0.1 seconds before the wait ends and 0.1 after it: at 0.9 and 1.1 seconds, then
        // at 4.9 and 5.1.
        Seconds(c.wait - 0.1f);
        EXPECT_FALSE(helper->isButtonEnabled());
        Seconds(0.2f);
        EXPECT_TRUE(helper->isButtonEnabled());
        SocialManager::ResetForTests();
    }
    engine::Time::SetTimeScale(1);
}

} // namespace
