/*
 * Plays whole crashes through the real game scene: the runner dies, the revive offer opens, a tap
 * or the clock decides, and the run either goes on or reaches the game-over screen. Two fakes
 * stand in for the ad system and the daily video limit, and a test sets them before the crash to
 * choose what the offer may contain. Purchases and dismissed videos are ended by invoking the
 * static signals directly. Most checks read SaveMeManager, which counts offers, revives and keys
 * across the crashes of one run.
 */
#include "ui/ingame/revive/SaveMePopup.h"
#include "engine/resources/Resources.h"
#include "ui/ingame/revive/SaveMeVideoPopup.h"

#include "../IngameTestSupport.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/run/InputManager.h"
#include "game/run/states/RunningState.h"
#include "startup/hooks/DailyVideoLimit.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/PlayerSave.h"
#include "store/purchase/InAppManager.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/hooks/ReviveVideos.h"
#include "ui/ingame/revive/SaveMeManager.h"
#include "ui/rewards/videobutton/RewardForVideoButton.h"

#include <functional>
#include <string>
#include <vector>

namespace {

using VARNOK::Orvane::StateSystem::States::RunningState;

// Revive videos as the ad system would play them: finished at once, failing to
// show, or held until the test ends them.
class Videos : public IReviveVideos {
public:
    enum class Outcome { Finish, Fail, Hold };
    bool IsCached() const override { return cached; }
    void Show(std::function<void()> onFinished) override {
        ++shown;
        if (outcome == Outcome::Finish) onFinished();
        // A failure is announced on the static signal and onFinished stays uncalled, so whoever
        // called Show must listen to the signal to learn of it.
        if (outcome == Outcome::Fail) ReviveVideos::onShowVideoFailure.Invoke();
    }
    bool IsVideoOverlayVisible() const override { return false; }
    void LogAttemptToShowButton() override {}
    void LogButtonClick() override {}
    // Decides what a tap on the offer's video button leads to: with a cached video it is shown at
    // once, without one the video popup opens and waits for it.
    bool cached = false;
    Outcome outcome = Outcome::Finish;
    int shown = 0;
};

class Limit : public IDailyVideoLimit {
public:
    bool IsDailyVideoLimitReached() override { return reached; }
    bool reached = false;
};

// A run whose runner has crashed: the offer shows over the HUD. Keys are bought
// from the store's suggestion, which a test ends as the purchase flow would.
class SaveMePopupTest : public IngameTest {
protected:
    void SetUp() override {
        IngameTest::SetUp();
        engine::Resources::RegisterTemplate<SaveMePopup>();
        engine::Resources::RegisterTemplate<SaveMeVideoPopup>();
        SaveMeManager::ResetForTests();
        // Both hooks get the address of a fixture member, so TearDown has to remove them before
        // the fixture is destroyed.
        ReviveVideos::Install(&videos);
        DailyVideoLimit::Install(&limit);
    }
    void TearDown() override {
        DailyVideoLimit::Remove(&limit);
        ReviveVideos::Remove(&videos);
        SaveMeManager::ResetForTests();
        engine::Resources::UnregisterTemplate<SaveMePopup>();
        engine::Resources::UnregisterTemplate<SaveMeVideoPopup>();
        IngameTest::TearDown();
    }
    // A player of `completedRuns` earlier runs crashes; frames until the offer shows.
    void CrashWithOffer(int32_t completedRuns = 10) {
        PlayerSave::SetCompletedRunCount(completedRuns);
        BuildGameScene();
        StartRun();
        CrashAgain();
    }
    // Works again after a revive in the same run. The popup pointer is fetched anew each time, and
    // the wait is bounded at 120 frames so that an offer that does not come fails the test instead
    // of hanging it.
    void CrashAgain() {
        game->Die();
        for (int i = 0; i < 120 && !OfferShown(); ++i)
            Frame();
        ASSERT_TRUE(OfferShown());
        popup = static_cast<SaveMePopup*>(controller->GetScreenFromCache(UIScreens::SAVE_ME_POPUP));
        ASSERT_NE(popup, nullptr);
    }
    bool OfferShown() const { return controller->GetCurrentPopupName() == UIScreens::SAVE_ME_POPUP; }
    bool Running() const { return Machine().IsCurrentState<RunningState>(); }
    bool GameOver() const { return controller->GetTopScreenName() == UIScreens::GAMEOVER_SCREEN; }
    // Frames until the run runs again or the game-over screen shows.
    void Settle() {
        // The limit of 600 frames ends the wait for a run stuck between the two states; the
        // caller's check of Running or GameOver then fails.
        for (int i = 0; i < 600 && !Running() && !GameOver(); ++i)
            Frame();
    }
    engine::GameObject& Cancel() const {
        return *popup->gameObject()->GetComponentInChildren<SaveMeCancelButton>()->gameObject();
    }

    Videos videos;
    Limit limit;
    SaveMePopup* popup = nullptr;
};

TEST_F(SaveMePopupTest, TheClockDeclinesAfterItsLengthAndTheEmptyClockInGameTime) {
    CrashWithOffer();
    // Two readings bracket the moment of the decline: the offer is still up at 8.1 seconds and
    // gone by 8.3.
    Seconds(8.1f);
    EXPECT_TRUE(OfferShown());
    Seconds(0.2f);
    EXPECT_FALSE(OfferShown());
    Settle();
    EXPECT_TRUE(GameOver());
    // A declined offer is not a revive, so the count stays at zero.
    EXPECT_EQ(SaveMeManager::reviveCountInCurrentRun(), 0);
}

TEST_F(SaveMePopupTest, CancelCountsOnlyAfterTheClocksFirstSecond) {
    struct Case {
        float after; // seconds since the offer opened
        bool declined;
    };
    const std::vector<Case> cases = {{0.5f, false}, {1.5f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        CrashWithOffer();
        Seconds(c.after);
        // The tap reaches the button in both cases. It is the popup that ignores it at 0.5 seconds
        // and accepts it at 1.5.
        ASSERT_TRUE(TapOn(Cancel()));
        EXPECT_EQ(OfferShown(), !c.declined);
        if (c.declined) {
            Settle();
            EXPECT_TRUE(GameOver());
        }
        // Called by hand so that the next case gets a new scene, save and run; the framework's own
        // TearDown then pairs with the last SetUp. The fakes are members and are not rebuilt, so
        // what a case sets on them carries over.
        TearDown();
        SetUp();
    }
}

TEST_F(SaveMePopupTest, KeysThatCoverThePriceAreSpentAndTheRunGoesOn) {
    struct Case {
        const char* name;
        int32_t keys;
        int32_t price; // the run's key revives so far set it
        int32_t keysLeft;
        int32_t nextPrice;
    };
    const std::vector<Case> cases = {
        {"exactly the price", 1, 1, 0, 2},
        {"more than the price", 5, 2, 3, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerSave::SetCompletedRunCount(10);
        BuildGameScene();
        StartRun();
        // Doubling reaches a price of 2 in one step from 1. The prices in the table must be powers
        // of two, since a 3 would be passed over and the run would stand at 4.
        while (SaveMeManager::GetNumberOfKeysToSaveMe() < c.price)
            SaveMeManager::IncrementNumberOfUsedKeys(SaveMeManager::ClickAction::SpendKeys);
        CrashAgain();
        EXPECT_EQ(popup->_keyCostLabel->text(), std::to_string(c.price));
        // Set once the offer is already open, so the tap has to go by the balance at that moment.
        // With 5 keys at a price of 2, 3 are left and the next price is 4.
        InventorySave::SetKeys(c.keys);
        ASSERT_TRUE(TapOn(*popup->_keyButton.get()));
        EXPECT_EQ(InventorySave::keys(), c.keysLeft);
        EXPECT_FALSE(OfferShown());
        Settle();
        EXPECT_TRUE(Running());
        // The key revives recorded above to raise the price do not add to this count, so the 1
        // comes from the tap.
        EXPECT_EQ(SaveMeManager::reviveCountInCurrentRun(), 1);
        EXPECT_EQ(SaveMeManager::GetNumberOfKeysToSaveMe(), c.nextPrice);
        // The next crash offers again at the grown price.
        CrashAgain();
        EXPECT_EQ(popup->_keyCostLabel->text(), std::to_string(c.nextPrice));
        TearDown();
        SetUp();
    }
}

TEST_F(SaveMePopupTest, TheTapOnTheKeysButtonIsNoGameInputOfTheRevivedRun) {
    CrashWithOffer();
    InventorySave::SetKeys(5);
    int gameInputs = 0;
    // Subscribed before the tap, so an input event raised by the tap itself or while the run comes
    // back would be counted as well.
    connections.push_back(VARNOK::Orvane::Inputs::InputManager::Instance()->OnInputEvent.Subscribe(
        [&](const void*, const VARNOK::Orvane::Inputs::InputEventArgs&) { ++gameInputs; }));
    ASSERT_TRUE(TapOn(*popup->_keyButton.get()));
    Settle();
    ASSERT_TRUE(Running());
    EXPECT_EQ(gameInputs, 0);
}

TEST_F(SaveMePopupTest, TooFewKeysOpenThePurchaseWhoseEndRevivesOrEndsTheRun) {
    struct Case {
        const char* name;
        bool bought;
        bool revived;
    };
    const std::vector<Case> cases = {{"bought", true, true}, {"cancelled", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CrashWithOffer();
        InventorySave::SetKeys(0);
        ASSERT_TRUE(TapOn(*popup->_keyButton.get()));
        EXPECT_FALSE(OfferShown());
        EXPECT_TRUE(SaveMeManager::isPurchaseRunningIngame);
        // The price of one key is booked when the button is tapped, while the balance is still
        // zero and the purchase undecided, so it holds for the cancelled case too.
        EXPECT_EQ(SaveMeManager::amountOfKeysUsedThisRun(), 1);
        // The run waits for the purchase.
        Seconds(5.0f);
        EXPECT_FALSE(Running() || GameOver());
        // The bought keys must be in the save before the signal fires, because the revive takes
        // its price from them: 3 minus 1 leaves 2.
        if (c.bought) InventorySave::SetKeys(3);
        InApp::InAppManager::onRevivePurchaseFinished.Invoke(c.bought);
        EXPECT_FALSE(SaveMeManager::isPurchaseRunningIngame);
        Settle();
        EXPECT_EQ(Running(), c.revived);
        EXPECT_EQ(GameOver(), !c.revived);
        EXPECT_EQ(InventorySave::keys(), c.bought ? 2 : 0);
        TearDown();
        SetUp();
    }
}

TEST_F(SaveMePopupTest, AVideoThatFailsToShowStillRevivesAfterTheCountdown) {
    videos.cached = true;
    // The video is cached, so the tap tries to show it at once, and the fake answers with the
    // failure signal alone. The revive must therefore come from the failure path.
    videos.outcome = Videos::Outcome::Fail;
    CrashWithOffer();
    ASSERT_TRUE(TapOn(*popup->_watchAdButton.get()));
    EXPECT_FALSE(OfferShown());
    EXPECT_TRUE(SaveMeManager::adsFailed);
    EXPECT_EQ(controller->GetCurrentPopupName(), UIScreens::COUNTDOWN_POPUP);
    Settle();
    EXPECT_TRUE(Running());
    // The player is not made to pay for the failure: it counts as a video revive and as a revive
    // of the run, just as a watched video would.
    EXPECT_EQ(SaveMeManager::timesRevivedWithAds(), 1);
    EXPECT_EQ(SaveMeManager::reviveCountInCurrentRun(), 1);
}

TEST_F(SaveMePopupTest, TheButtonsAndTheBackgroundFollowTheOffer) {
    struct Case {
        const char* name;
        int32_t completedRuns;
        bool dailyLimit;
        bool video;
        bool keys;
        // The background is sized to the buttons it holds. The video alone needs 171 and the keys
        // alone 157, so a change to either button's height also changes these numbers.
        int32_t height;
    };
    const std::vector<Case> cases = {
        {"intro runs: the video alone", 2, false, true, false, 171},
        {"no video after five runs: the keys alone", 10, true, false, true, 157},
        {"both", 10, false, true, true, 233},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Written in every case, true or false, because the fake keeps its value through the
        // TearDown and SetUp at the end of the loop.
        limit.reached = c.dailyLimit;
        CrashWithOffer(c.completedRuns);
        EXPECT_EQ(popup->_watchAdButton->activeInHierarchy(), c.video);
        EXPECT_EQ(popup->_keyButton->activeInHierarchy(), c.keys);
        EXPECT_EQ(popup->_bgFill->height(), c.height);
        // A hidden button takes no tap.
        if (!c.keys) {
            EXPECT_FALSE(TapOn(*popup->_keyButton.get()));
        }
        if (!c.video) {
            EXPECT_FALSE(TapOn(*popup->_watchAdButton.get()));
        }
        TearDown();
        SetUp();
    }
}

// The video button carries the animated TV icon, fitted to its place.
TEST_F(SaveMePopupTest, TheVideoButtonShowsOneTvIconFittedToItsContainer) {
    CrashWithOffer();
    engine::ui::Widget* container = popup->_animatedTVIconContainer.get();
    ASSERT_NE(container, nullptr);
    // Being below the button in the hierarchy, the icon is hidden together with it when no video
    // is offered.
    EXPECT_TRUE(container->transform()->IsChildOf(popup->_watchAdButton->transform()));
    // Exactly one child, so an icon created a second time would be noticed.
    ASSERT_EQ(container->transform()->childCount(), 1);
    engine::GameObject* tv = container->transform()->GetChild(0)->gameObject();
    EXPECT_TRUE(tv->activeInHierarchy());
    const auto* sprite = tv->GetComponent<engine::ui::Sprite>();
    ASSERT_NE(sprite, nullptr);
    EXPECT_GT(sprite->width(), 0);
    EXPECT_LE(sprite->width(), container->width());
    EXPECT_LE(sprite->height(), container->height());
}

TEST_F(SaveMePopupTest, ADismissedVideoReturnsToAFreshOffer) {
    // Show then neither finishes nor fails, which leaves the video running until the test raises
    // the dismissal itself.
    videos.outcome = Videos::Outcome::Hold;
    CrashWithOffer();
    ASSERT_EQ(SaveMeManager::saveMePopupCountInCurrentRun(), 1);
    ASSERT_TRUE(TapOn(*popup->_watchAdButton.get()));
    Frame();
    EXPECT_EQ(controller->GetCurrentPopupName(), UIScreens::SAVE_ME_VIDEO_POPUP);
    // The video popup plays the video once one is cached.
    Seconds(1.0f);
    // Nothing is cached yet, so a whole second passes without a request to show; the first frame
    // after caching makes exactly one.
    EXPECT_EQ(videos.shown, 0);
    videos.cached = true;
    Frame();
    EXPECT_EQ(videos.shown, 1);
    ReviveVideos::onDismissedVideo.Invoke();
    Frame();
    EXPECT_TRUE(OfferShown());
    // Counts the times the offer opened, not the crashes: the same crash has now shown it twice.
    EXPECT_EQ(SaveMeManager::saveMePopupCountInCurrentRun(), 2);
    // A full clock again.
    Seconds(8.1f);
    EXPECT_TRUE(OfferShown());
}

// The video popup's button wears the green video look with a white title.
TEST_F(SaveMePopupTest, TheVideoPopupsButtonWearsTheVideoColours) {
    // With no cached video the tap opens the video popup, and it stays open long enough for its
    // button to be examined.
    videos.outcome = Videos::Outcome::Hold;
    CrashWithOffer();
    ASSERT_TRUE(TapOn(*popup->_watchAdButton.get()));
    Frame();
    ASSERT_EQ(controller->GetCurrentPopupName(), UIScreens::SAVE_ME_VIDEO_POPUP);
    auto* videoPopup = controller->GetScreenFromCache(UIScreens::SAVE_ME_VIDEO_POPUP);
    ASSERT_NE(videoPopup, nullptr);
    const auto* button = videoPopup->gameObject()->GetComponentInChildren<RewardForVideoButton>();
    ASSERT_NE(button, nullptr);
    const UI::ColorData& palette = UI::ColorData::instance();
    struct Case {
        const char* part;
        const engine::ui::Widget* widget;
        engine::Color32 color;
    };
    const std::vector<Case> cases = {
        {"first half", button->_firstFill.get(), palette.grass},
        {"second half", button->_secondFill.get(), palette.grass},
        {"first highlight", button->_firstFillHighlight.get(), palette.lime},
        {"second highlight", button->_secondFillHighlight.get(), palette.lime},
        {"title", button->_title.get(), palette.white},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        // Stops the test here if a part was not wired, before the pointer is used to read its
        // colour.
        ASSERT_NE(c.widget, nullptr);
        const engine::Color32 color = c.widget->color();
        // Compared as lists of numbers so that a mismatch prints all four channels of both
        // colours.
        EXPECT_EQ(std::vector<int>({color.r, color.g, color.b, color.a}),
                  std::vector<int>({c.color.r, c.color.g, c.color.b, c.color.a}));
    }
}

} // namespace
