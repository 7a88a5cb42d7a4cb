// The full-screen overlays: the step between ads held up until 0.5 s after the last
// show, the cloud-save overlay's 20 s that no later show extends, the video ad's 4 s
// input lock and its close button tapped through the hit test, the purchase and ads
// overlays' real-time hides while the game is paused, which overlay counts as up,
// and the tester markers.
#include "SlideInTestSupport.h"
#include "engine/rendering/Camera.h"
#include "engine/ui/query/Readiness.h"
#include "startup/hooks/HousekeepingOfferWall.h"
#include "startup/hooks/SocialLoginState.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/DebugSave.h"
#include "ui/framework/overlays/OverlayCaptions.h"

#include <gtest/gtest.h>

namespace {

using engine::ui::Readiness;

// Drives the controller's full-screen overlays by showing and hiding them, stepping time and
// reading their visibility, the readiness state and the logged events. Most timing checks look
// just before and just after a limit, so a timer that is early, late or restarted fails one of the
// two. Several tests set the time scale to zero, which separates hides that run on real time from
// the one that waits on game time. Taps go through the hit test, so an input lock or a covering
// object counts as it would for a player. The debug switches and the installed services are static
// state, and the tests put them back when they are done.
class OverlaysTest : public SlideInTest {
protected:
    void TearDown() override {
        // One test turns this switch on; left on, it would let an unforced hide close the video
        // overlay in whatever test runs next.
        Globals::DEBUG_SKIP_VIDEO_ADS = false;
        SlideInTest::TearDown();
    }
    // Taps the centre of the object through the hit test; true when the tap would
    // reach the object.
    bool TapThrough(const engine::GameObject& object) {
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(object);
        // Asked before the tap, because the tap may hide the object, as it does with the close
        // button. The match is exact: a child lying on top of the object gives false.
        const bool reaches = engine::ui::Query::HitTest(centre.x, centre.y).object == &object;
        Tap(centre);
        return reaches;
    }
};

TEST_F(OverlaysTest, TheOverlaysStartOffAndCoverTheWholeScreen) {
    for (const engine::Ref<engine::GameObject>* overlay :
         {&controller->inAppPurchaseOverlay, &controller->cloudSaveOverlay, &controller->adsOverlay,
          &controller->transitionAdsOverlay, &controller->videoAdsOverlay}) {
        ASSERT_TRUE(*overlay);
        EXPECT_FALSE((*overlay)->activeSelf()) << (*overlay)->name();
        (*overlay)->SetActive(true);
        Frame();
        const engine::ui::ElementState state = engine::ui::Query::Describe(**overlay);
        // The 240 x 480 units of the test screen at four pixels a unit make 960 x 1920.
        EXPECT_EQ(state.screenRect.width, 960.0f) << (*overlay)->name();
        EXPECT_EQ(state.screenRect.height, 1920.0f) << (*overlay)->name();
        // A point near a corner, well away from the centre at 480, 960, so an overlay that only
        // covered the middle would fail.
        EXPECT_EQ(engine::ui::Query::HitTest(100.0f, 100.0f).object, overlay->get()) << "it takes any tap";
        (*overlay)->SetActive(false);
    }
    EXPECT_FALSE(controller->IsAnyOverlayActive());
}

TEST_F(OverlaysTest, TwoTransitionShowsThreeTenthsApartHoldItUpUntilHalfASecondAfterTheSecond) {
    controller->ShowTransitionAdsOverlay();
    Seconds(0.3);
    controller->ShowTransitionAdsOverlay();
    EXPECT_FALSE(Readiness::IsReady()) << "busy while it is up";
    // Now at 0.75 s: past the first show's limit of 0.5 s, but short of the second's, which is 0.3
    // + 0.5 = 0.8 s.
    Seconds(0.45);
    EXPECT_TRUE(controller->IsTransitionAdsOverlayVisible()) << "0.75 s: the first show's hide was cancelled";
    Seconds(0.1);
    EXPECT_FALSE(controller->IsTransitionAdsOverlayVisible()) << "0.85 s";
    EXPECT_TRUE(Readiness::IsReady()) << Readiness::Describe();
}

TEST_F(OverlaysTest, TheTransitionOverlayWaitsOnGameTime) {
    engine::Time::SetTimeScale(0.0f);
    controller->ShowTransitionAdsOverlay();
    // With the scale at zero these 3 s add no game time, so the half second has not begun to run
    // down; it does so only once the scale is 1 again.
    Seconds(3.0);
    EXPECT_TRUE(controller->IsTransitionAdsOverlayVisible());
    engine::Time::SetTimeScale(1.0f);
    Seconds(0.55);
    EXPECT_FALSE(controller->IsTransitionAdsOverlayVisible());
}

TEST_F(OverlaysTest, TheCloudSaveOverlayShownTwiceTenSecondsApartGoesTwentySecondsAfterTheFirst) {
    // Stopping game time shows that the 20 s are counted in real time.
    engine::Time::SetTimeScale(0.0f);
    controller->ShowCloudSaveOverlay("Syncing");
    EXPECT_EQ(controller->cloudSaveOverlay->GetComponent<CloudSaveOverlay>()->_titleLabel->text(), "Syncing");
    Seconds(10.0);
    controller->ShowCloudSaveOverlay("Still syncing");
    // 10 + 9.9 = 19.9 s after the first show. Had the second show restarted the count, the overlay
    // would stay until 30 s and the check at 20.1 s would fail.
    Seconds(9.9);
    EXPECT_TRUE(controller->IsCloudSaveOverlayVisible());
    Seconds(0.2);
    EXPECT_FALSE(controller->IsCloudSaveOverlayVisible()) << "20 s of real time after the first show";
    // A show after the timed hide works again, and an explicit hide takes effect at once without
    // waiting for the 20 s.
    controller->ShowCloudSaveOverlay("Again");
    controller->HideCloudSaveOverlay();
    EXPECT_FALSE(controller->IsCloudSaveOverlayVisible());
}

TEST_F(OverlaysTest, WithoutTheCloudSaveOverlayTheShowIsAnErrorAndNothingShows) {
    // Kept as a raw pointer, since the controller's reference is cleared on the next line and the
    // object must still be looked at afterwards.
    engine::GameObject* overlay = controller->cloudSaveOverlay.get();
    controller->cloudSaveOverlay = nullptr;
    engine::ScopedLogCapture log;
    controller->ShowCloudSaveOverlay("Syncing");
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Cloud Overlay missing! FIX REFERENCE"));
    EXPECT_FALSE(overlay->activeSelf());
    EXPECT_FALSE(controller->IsCloudSaveOverlayVisible());
}

TEST_F(OverlaysTest, TheVideoOverlayCanBeClosedOnlyAfterFourSecondsAndThenRaisesTheEventOnce) {
    int closed = 0;
    const engine::Connection heard = UIScreenController::OnOverlayManuallyClosed.Subscribe([&] { ++closed; });
    // Counts the clicks that reach the overlay's own body, apart from those on its close button.
    auto* body = controller->videoAdsOverlay->AddComponent<uitest::Recorder>();
    engine::Time::SetTimeScale(0.0f);
    // Both set-ups leave their mark on the event expected below: the provider 2 comes from this
    // call and the location earn_coins from the next one.
    controller->ShowVideoAdsOverlay("pool1_videos", "2");
    controller->ShowVideoAdsTransitionOverlay("earn_coins");
    EXPECT_EQ(controller->videoAdsOverlayLabel->key(), "AD_OVERLAY_LOADING");
    EXPECT_FALSE(controller->videoAdsOverlayCloseButton->activeSelf());
    EXPECT_TRUE(Readiness::inputLocked());
    EXPECT_EQ(Readiness::inputLockHolders(), (std::vector<std::string>{"VideoAdsOverlay"}))
        << "the second set-up replaced the first one's lock";
    TapThrough(*controller->videoAdsOverlay);
    EXPECT_EQ(body->Count("click"), 0) << "a tap during the lock reaches nothing";
    controller->HideVideoAdsOverlay(false);
    EXPECT_TRUE(controller->IsVideoAdsOverlayVisible()) << "an unforced hide in the first 4 s does nothing";

    // The lock is tested at 3.9 s and again at 4.1 s, on either side of its 4 s, with game time
    // stopped throughout.
    Seconds(3.9);
    EXPECT_FALSE(Readiness::IsReady()) << "not ready until the lock ends";
    Seconds(0.2);
    EXPECT_TRUE(Readiness::IsReady()) << Readiness::Describe();
    EXPECT_EQ(controller->videoAdsOverlayLabel->key(), "AD_OVERLAY_CANCEL");
    // A tap on the body is received but closes nothing; only the close button does that.
    TapThrough(*controller->videoAdsOverlay);
    EXPECT_EQ(body->Count("click"), 1) << "taps reach the overlay again";
    EXPECT_TRUE(controller->IsVideoAdsOverlayVisible());
    ASSERT_TRUE(TapThrough(*controller->videoAdsOverlayCloseButton)) << "the close button takes the tap";
    EXPECT_FALSE(controller->IsVideoAdsOverlayVisible());
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(std::count(analytics.events.begin(), analytics.events.end(),
                         "Manually closed ad overlay Provider=2 Location=earn_coins"),
              1);
    controller->HideVideoAdsOverlay(false);
    EXPECT_EQ(closed, 1) << "once: an overlay that is off has nothing to close";
}

TEST_F(OverlaysTest, AForcedHideRaisesNothingAndLiftsTheInputLock) {
    int closed = 0;
    const engine::Connection heard = UIScreenController::OnOverlayManuallyClosed.Subscribe([&] { ++closed; });
    // The two rounds hide the overlay on either side of the 4 s limit: at 1 s, where an unforced
    // hide would be refused, and at 4.1 s, where an unforced hide would raise the event. The
    // forced one closes it both times in silence.
    controller->ShowVideoAdsTransitionOverlay("earn_coins");
    Seconds(1.0);
    controller->HideVideoAdsOverlay(true);
    EXPECT_FALSE(controller->IsVideoAdsOverlayVisible());
    EXPECT_FALSE(Readiness::inputLocked()) << "no lock outlives its overlay";
    controller->ShowVideoAdsTransitionOverlay("earn_coins");
    Seconds(4.1);
    controller->HideVideoAdsOverlay(true);
    EXPECT_EQ(closed, 0);
    for (const std::string& event : analytics.events)
        EXPECT_FALSE(event.starts_with("Manually closed ad overlay")) << event;
}

TEST_F(OverlaysTest, SkippingVideoAdsLetsAnyHideCloseTheOverlayWithoutTheEvent) {
    Globals::DEBUG_SKIP_VIDEO_ADS = true;
    int closed = 0;
    const engine::Connection heard = UIScreenController::OnOverlayManuallyClosed.Subscribe([&] { ++closed; });
    controller->ShowVideoAdsTransitionOverlay("earn_coins");
    // Straight after the show, when an unforced hide would do nothing if the switch were off.
    controller->HideVideoAdsOverlay(false);
    EXPECT_FALSE(controller->IsVideoAdsOverlayVisible());
    EXPECT_EQ(closed, 0);
}

TEST_F(OverlaysTest, TheDiskSpaceErrorForbidsClosingWithoutALockOrATimer) {
    // Over an ad still loading, the error must not become closable when the
    // loading overlay's 4 s run out.
    for (const bool overLoadingAd : {false, true}) {
        SCOPED_TRACE(overLoadingAd ? "over a loading ad" : "alone");
        if (overLoadingAd) {
            controller->ShowVideoAdsTransitionOverlay("earn_coins");
            // The error arrives 1 s into the loading overlay's 4 s. The 5 s waited later reach 6
            // s, so a timer that survived the error would have fired by then and made the overlay
            // closable.
            Seconds(1.0);
        }
        controller->ShowDiskSpaceErrorOverlay();
        EXPECT_TRUE(controller->IsVideoAdsOverlayVisible());
        EXPECT_FALSE(controller->allowInputOnVideoAdsOverlay());
        EXPECT_FALSE(Readiness::inputLocked());
        Seconds(5.0);
        controller->HideVideoAdsOverlay(false);
        EXPECT_TRUE(controller->IsVideoAdsOverlayVisible());
        EXPECT_FALSE(controller->allowInputOnVideoAdsOverlay());
        EXPECT_EQ(controller->videoAdsOverlayLabel->key(), overLoadingAd ? "AD_OVERLAY_LOADING" : "")
            << "the caption is left as it was";
        // Only a forced hide can take the error down, and the next round needs the overlay off.
        controller->HideVideoAdsOverlay(true);
    }
}

TEST_F(OverlaysTest, WhileTheGameIsPausedTheCollectTextStandsStillAndTheRealTimeHidesStillFire) {
    auto* camera = engine::GameObject::Create("Camera3D")->AddComponent<engine::Camera>();
    controller->Camera3D = camera;
    controller->SpawnCollectText({0.0f, 0.0f, 0.0f}, "+25");
    engine::ui::Label* text = engine::ui::Query::FindByLabelText("+25").front();
    // Remembered while the text is new, to be compared after about 2 s of paused time.
    const engine::Vector3 start = text->transform()->localPosition();
    engine::Time::SetTimeScale(0.0f);
    controller->ShowInAppPurchaseOverlay("Contacting the store");
    EXPECT_EQ(controller->inAppPurchaseOverlay->GetComponent<InAppPurchaseOverlay>()->titleLabel->text(),
              "Contacting the store");
    EXPECT_FALSE(camera->enabled()) << "outside a run the 3D menu camera goes off";
    controller->ShowAdsOverlay();
    // Both hides start at the same moment, so the waits add up for both: the ads overlay is looked
    // at after 0.25 and 0.35 s, on either side of 0.3, and the purchase overlay after 1.9 and 2.05
    // s, on either side of 2.
    controller->DelayedHideInAppPurchaseOverlay();
    controller->HideAdsOverlay();
    Seconds(0.25);
    EXPECT_TRUE(controller->IsAdsOverlayVisible());
    Seconds(0.1);
    EXPECT_FALSE(controller->IsAdsOverlayVisible()) << "0.3 s of real time";
    Seconds(1.55);
    EXPECT_TRUE(controller->IsInAppPurchaseOverlayVisible());
    Seconds(0.15);
    EXPECT_FALSE(controller->IsInAppPurchaseOverlayVisible()) << "2 s of real time";
    EXPECT_TRUE(camera->enabled());
    EXPECT_EQ(text->transform()->localPosition(), start) << "the collect text stood still throughout";
    EXPECT_EQ(engine::ui::Query::FindByLabelText("+25").size(), 1u);
}

TEST_F(OverlaysTest, ADelayedPurchaseHideDoesNothingWhileTheOverlayIsOff) {
    controller->DelayedHideInAppPurchaseOverlay();
    controller->ShowInAppPurchaseOverlay("Contacting the store");
    // Longer than the 2 s delay, so a hide left waiting by the early call would have closed the
    // overlay by now.
    Seconds(2.5);
    EXPECT_TRUE(controller->IsInAppPurchaseOverlayVisible()) << "no hide was pending";
}

TEST_F(OverlaysTest, TheBackKeyDoesNothingUnderThePurchaseOverlayAndOnlyHidesTheAdsOverlay) {
    RegisterPopup("Back");
    controller->QueuePopup("Back");
    controller->ShowInAppPurchaseOverlay("Contacting the store");
    // The popup is still current afterwards, so the key was neither acted on by the overlay nor
    // passed down to the popup.
    BackKey();
    EXPECT_EQ(controller->GetCurrentPopupName(), "Back");
    controller->HideInAppPurchaseOverlay();
    controller->ShowAdsOverlay();
    BackKey();
    EXPECT_EQ(controller->GetCurrentPopupName(), "Back") << "only the ads overlay goes";
    // Enough for the ads overlay's delay of 0.3 s.
    Seconds(0.35);
    EXPECT_FALSE(controller->IsAdsOverlayVisible());
}

// Stands in for the offer wall and the social login in one object, so a test can set either answer
// through a plain flag.
class OfferWallAndLogin : public IHousekeepingOfferWall, public ISocialLoginState {
public:
    void InitializeOfferWall() override {}
    DateTime GetLastTimeAVideoForKeysWasSeen() const override { return DateTime::MinValue(); }
    // Reading the answer also clears it, so one opening is reported to a single question and the
    // next one gets false.
    bool isOfferwallActive() override { return std::exchange(opened, false); }
    bool facebookIsLoggedIn() const override { return false; }
    bool gamecenterIsLoggedIn() const override { return false; }
    bool facebookIsLoggingIn() const override { return loggingIn; }
    bool opened = false;
    bool loggingIn = false;
};

TEST_F(OverlaysTest, AnyOverlayCountsAnOpenedOfferWallOnceAndASocialLoginUnderWay) {
    OfferWallAndLogin services;
    HousekeepingOfferWall::Install(&services);
    SocialLoginState::Install(&services);
    for (engine::Ref<engine::GameObject>* overlay :
         {&controller->transitionAdsOverlay, &controller->videoAdsOverlay, &controller->adsOverlay,
          &controller->inAppPurchaseOverlay, &controller->cloudSaveOverlay}) {
        (*overlay)->SetActive(true);
        // Each overlay is up by itself here, so one that the check forgot could not hide behind
        // another.
        EXPECT_TRUE(controller->IsAnyOverlayActive()) << (*overlay)->name();
        (*overlay)->SetActive(false);
    }
    EXPECT_FALSE(controller->IsAnyOverlayActive());
    services.opened = true;
    EXPECT_TRUE(controller->IsAnyOverlayActive());
    EXPECT_FALSE(controller->IsAnyOverlayActive()) << "the question cleared it";
    services.loggingIn = true;
    EXPECT_TRUE(controller->IsAnyOverlayActive()) << "no overlay, but a login under way";
    // The services object is local to the test, so both hooks must let go of it before it goes out
    // of scope.
    SocialLoginState::Remove(&services);
    HousekeepingOfferWall::Remove(&services);
}

TEST_F(OverlaysTest, TheTesterMarkersNeedTheDebugBuildTheWatermarkAndForAdsTheTesterSwitch) {
    // Static switches, remembered here and written back at the end so that later tests find them
    // as they were.
    const bool debug = Globals::DEBUG, watermark = Globals::DEBUG_ENABLE_WATERMARK;
    struct Case {
        bool debug, watermark, adsOff;
        bool label, indicator;
    };
    // The label needs debug and watermark together; the indicator needs both of those and the ad
    // system switched off. The second case shows the difference: with ads on, the label appears
    // and the indicator does not.
    for (const Case& c : {Case{true, true, true, true, true}, Case{true, true, false, true, false},
                          Case{true, false, true, false, false}, Case{false, true, true, false, false}}) {
        Globals::DEBUG = c.debug;
        Globals::DEBUG_ENABLE_WATERMARK = c.watermark;
        DebugSave::SetDisableAdSystem(c.adsOff);
        controller->EnableGeneralDebugLabelIfNeeded();
        controller->EnableGeneralAdsSystemDisableIndicatorIfNeeded();
        EXPECT_EQ(controller->generalDebugLabel->activeSelf(), c.label);
        EXPECT_EQ(controller->_adsSystemDisableIndicator->activeSelf(), c.indicator);
    }
    Globals::DEBUG = Globals::DEBUG_ENABLE_WATERMARK = true;
    controller->EnableGeneralDebugLabelIfNeeded();
    controller->ToggleDebugLabelIfNeeded();
    EXPECT_FALSE(controller->generalDebugLabel->activeSelf());
    controller->ToggleDebugLabelIfNeeded();
    EXPECT_TRUE(controller->generalDebugLabel->activeSelf());
    Globals::DEBUG_ENABLE_WATERMARK = false;
    // The label is on at this point, so the first toggle turns it off and the second would turn it
    // on again if the watermark switch did not forbid it.
    controller->ToggleDebugLabelIfNeeded();
    controller->ToggleDebugLabelIfNeeded();
    EXPECT_FALSE(controller->generalDebugLabel->activeSelf()) << "a hidden one comes back only with both switches";
    Globals::DEBUG = debug;
    Globals::DEBUG_ENABLE_WATERMARK = watermark;
    DebugSave::SetDisableAdSystem(false);
}

} // namespace
