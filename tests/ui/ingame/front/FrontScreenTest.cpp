/*
 * Runs the real front screen in a game scene, frame by frame, and checks what a showing does:
 * which popups it queues, when its buttons slide in, when an ad appears and where a tap leads.
 * Tests first write saved values, online settings and the fields of small fakes for ads, cloud
 * save, offer wall and events, since much is decided at the moment of showing. They then show the
 * screen, let time pass, and look at named child objects, the popup queue and the logged analytics
 * lines. Where a case needs a new screen, the loop calls TearDown and SetUp itself. Markers on
 * buttons are also tested apart from the screen.
 */
#include "ui/menus/front/FrontScreen.h"

#include "../IngameTestSupport.h"
#include "ads/rewardedvideo/QuickVideoButtonHelper.h"
#include "ads/rewardedvideo/VideoAdPrizeManager.h"
#include "cloudsave/hooks/CloudSaveFrontScreen.h"
#include "engine/animation/Animation.h"
#include "engine/loop/Application.h"
#include "engine/loop/Debug.h"
#include "engine/loop/Time.h"
#include "engine/resources/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/OvEventsManagerController.h"
#include "foundation/extensions/MiscExtensions.h"
#include "foundation/utilities/time/CDateTime.h"
#include "localization/Strings.h"
#include "platform/deviceutility/DeviceUtilitySimulated.h"
#include "platform/deviceutility/IOSViewController.h"
#include "platform/deviceutility/SafeArea.h"
#include "progression/hooks/CloudSaveStatus.h"
#include "progression/hooks/LiveEvents.h"
#include "startup/config/AgeRestriction.h"
#include "startup/hooks/BundleScreens.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/PlayerSave.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/AdsSave.h"
#include "store/offers/WelcomePackManager.h"
#include "store/promotions/FirstPurchaseBonusManager.h"
#include "store/promotions/PromotionKinds.h"
#include "store/promotions/PromotionManager.h"
#include "support/FileTestSupport.h"
#include "support/OnlineSettingsTestSupport.h"
#include "support/SafeAreaTestSupport.h"
#include "ui/framework/buttons/UIButtonChangeScreen.h"
#include "ui/framework/colors/GlobalColors.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/hooks/FrontScreenServices.h"
#include "ui/framework/screens/NotebookScreen.h"
#include "ui/menus/badges/BreadCrumbHelper.h"
#include "ui/menus/badges/NotificationBadges.h"
#include "ui/menus/badges/ShouldShowBreadcrumb.h"
#include "ui/menus/front/FrontScreenCloudSaveResume.h"
#include "ui/menus/front/GuidelineButton.h"
#include "ui/menus/topbar/TopBar.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace {

using Button = FrontScreen::AnimatingButton;
using Tessal::Common::Plugins::DeviceUtility::Internal::DeviceUtilitySimulated;

// The screen asks this fake what is cached, and the tests set the answers. Showing an interstitial
// just raises a counter and does not clear the cached flag, so a second showing in the same test
// is seen as a count of 2.
class Ads : public IFrontScreenAds {
public:
    bool isInitialized() const override { return true; }
    bool IsHomeInterstitialCached() const override { return interstitialCached; }
    void ShowHomeInterstitial() override { ++interstitials; }
    bool IsHomeVideoCached() const override { return videoCached; }
    void LogAttemptToShowHomeVideoButton(bool) override {}
    bool IsVideoForKeysAvailable() const override { return videoForKeys; }
    bool interstitialCached = false;
    bool videoCached = false;
    bool videoForKeys = false;
    int interstitials = 0;
};

// One object answers for both cloud save interfaces, so status and recommendation cannot drift
// apart in a test. It has to be installed and removed once for each of the two hooks.
class CloudSave : public ICloudSaveStatus, public IFrontScreenCloudSave {
public:
    State state() const override { return current; }
    ErrorState errorState() const override { return ErrorState::Offline; }
    bool operationInProgress() const override { return false; }
    bool isAvailable() const override { return available; }
    bool recommendsTheirs() const override { return theirs; }
    State current = State::Inactive;
    bool available = true;
    bool theirs = false;
};

// The game scene with the real front screen; popups and other screens are the
// placeholders. Frames at 60 per second.
class FrontScreenTest : public IngameTest {
protected:
    void SetUp() override {
        IngameTest::SetUp();
        // The templates have to be registered before a test builds the scene, because the scene
        // takes its front screen from them.
        engine::Resources::RegisterTemplate<FrontScreen>();
        engine::Resources::RegisterTemplate<FrontScreen::PromotionButton>();
        // Clears what the screen remembers across instances, so that the first showing in a test
        // counts as the first of the process. The cloud introduction test depends on this
        // difference.
        FrontScreen::ResetForTests();
        FrontScreenAds::Install(&ads);
        CloudSaveStatus::Install(&cloud);
        FrontScreenCloudSave::Install(&cloud);
    }
    void TearDown() override {
        // The hooks go before the scene does, and the base class is torn down last. Several tests
        // call this and SetUp in a loop, so the pair must leave the fixture fit for another round.
        FrontScreenCloudSave::Remove(&cloud);
        CloudSaveStatus::Remove(&cloud);
        FrontScreenAds::Remove(&ads);
        FrontScreen::ResetForTests();
        IngameTest::TearDown();
        // The pointer leads into the scene that has just been torn down, so it is cleared.
        controller = nullptr;
    }
    // The game scene; the front screen is shown at once.
    FrontScreen& Show() {
        BuildGameScene();
        FrontScreen* screen = Screen();
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    FrontScreen* Screen() const {
        // The cast gives null when the cached screen is of another class, so a placeholder in the
        // front screen's place is noticed and not used by mistake.
        return dynamic_cast<FrontScreen*>(controller->GetScreenFromCache(UIScreens::FRONT_SCREEN));
    }
    // Away to another screen and back: the front screen hides and shows again.
    void ShowAgain() {
        // The controller keeps the same screen instance through this, which is what lets the tests
        // tell things done once per instance from things done at each showing.
        controller->PushScreen(UIScreens::CHARACTER_SCREEN);
        Frame();
        controller->BackToPreviousScreen();
        Frame();
    }
    // The path starts below the screen's root. Buttons that are copied from a template at run time
    // carry "(Clone)" in their names, as the offer buttons do.
    engine::GameObject& Part(const std::string& path) const {
        engine::Transform* t = Screen()->transform()->Find(path);
        EXPECT_NE(t, nullptr) << path;
        return *t->gameObject();
    }
    bool HitTestFinds(const engine::GameObject& object) const {
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(object);
        // The address has to match, so a child of the object or something that covers its centre
        // counts as not found. This makes it a test of whether a player's tap would land on the
        // object itself.
        return engine::ui::Query::HitTest(centre.x, centre.y).object == &object;
    }
    int Count(const std::string& prefix) const {
        // Searching backwards from position 0 can match at the start of the line and nowhere else,
        // so this counts the lines that begin with the prefix. Parameters after the event's name
        // may differ.
        return static_cast<int>(std::count_if(analytics.lines.begin(), analytics.lines.end(),
                                              [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }
    bool Queued(std::string_view popup) const { return controller->IsPopupInQueue(popup); }
    // A player of age who consented: no age gate.
    static void AnswerAgeGate() {
        Info::AgeRestriction::RegisterUserBirthday(DateTime(1990, 1, 1));
        Info::AgeRestriction::RegisterConsent(true);
    }
    void CompleteTutorial() {
        AnswerAgeGate();
        OnboardingSave::SetIsTutorialCompleted(true);
        // The last seen version is that of the running program, so no update is noticed and no
        // welcome popup holds back the intro. Tests about updates store another version
        // themselves.
        UserSave::SetLastSeenBundleVersion(Tessal::Common::Plugins::DeviceUtility::DeviceUtility::GetBundleVersion());
    }

    Ads ads;
    CloudSave cloud;
};

TEST_F(FrontScreenTest, TheChangeLogFollowsTheFirstTwoVersionNumbersAndNeverAFreshInstall) {
    struct Case {
        const char* lastSeen;
        const char* bundle;
        bool changeLog;
        const char* stored; // the last seen version afterwards
    };
    // The comparison is on the text of the first two numbers. "3.11.4" becomes "3.11", which
    // differs from "3.12", so the change log is due. "3.12.0" and "3.12.1" both become "3.12", so
    // it is not, and the stored version stays "3.12.0". "3" and "3.0" are different texts, so they
    // count as an update. An empty version is stored without a change log.
    const Case cases[] = {{"", "3.12.0", false, "3.12.0"},
                          {"3.11.4", "3.12.0", true, "3.12.0"},
                          {"3.12.0", "3.12.1", false, "3.12.0"},
                          {"3", "3.0", true, "3.0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.lastSeen) + " -> " + c.bundle);
        UserSave::SetLastSeenBundleVersion(c.lastSeen);
        UserSave::SetIsFreshInstall(true);
        EXPECT_EQ(FrontScreen::ShouldDisplayChangeLog(c.bundle), c.changeLog);
        // The flag starts as true in each row, and a due change log is what clears it. The rows
        // without one show that it is otherwise left alone.
        EXPECT_EQ(UserSave::isFreshInstall(), !c.changeLog);
        EXPECT_EQ(UserSave::lastSeenBundleVersion(), c.stored);
        // Seen once, never again.
        EXPECT_FALSE(FrontScreen::ShouldDisplayChangeLog(c.bundle));
    }
    EXPECT_EQ(FrontScreen::FormatVersionNumber("3.12.1"), "3.12");
    EXPECT_EQ(FrontScreen::FormatVersionNumber("3"), "3");
}

TEST_F(FrontScreenTest, TheFirstLaunchReportsOnceShowsNoAdAndOpensThePlayAreaAfterASecond) {
    AnswerAgeGate();
    OnboardingSave::SetIsTutorialCompleted(false);
    UserSave::SetLastSeenBundleVersion("");
    // An ad is ready during the whole test, so the count of zero at the end shows that the
    // unfinished tutorial holds it back, and not the lack of an ad.
    ads.interstitialCached = true;
    FrontScreen& screen = Show();
    EXPECT_EQ(Count("First front screen"), 1);
    EXPECT_FALSE(HitTestFinds(Part("PlayArea")));
    // The two waits, 0.9 s and then 0.2 s more, lie on either side of the one second after which
    // the play area takes taps.
    Seconds(0.9f);
    EXPECT_FALSE(HitTestFinds(Part("PlayArea")));
    Seconds(0.2f);
    EXPECT_TRUE(HitTestFinds(Part("PlayArea")));
    // No tour button, no bottom row, and the intro never ends.
    EXPECT_FALSE(Part("MyTourContainer/MyTourButton").activeSelf());
    EXPECT_FALSE(screen.animationsAllowed());
    // The second showing and its two seconds are there to catch a report, an ad or a welcome popup
    // that comes late or comes twice.
    ShowAgain();
    Seconds(2.0f);
    EXPECT_EQ(Count("First front screen"), 1);
    EXPECT_EQ(ads.interstitials, 0);
    EXPECT_FALSE(Queued(UIScreens::WELCOME_POPUP));
}

TEST_F(FrontScreenTest, AnUpdateQueuesTheWelcomeAndTheIntroWaitsForItToClose) {
    AnswerAgeGate();
    OnboardingSave::SetIsTutorialCompleted(true);
    // The first two numbers differ from the running program's, so the showing treats this as an
    // update and queues the welcome popup.
    UserSave::SetLastSeenBundleVersion("0.9.3");
    FrontScreen& screen = Show();
    EXPECT_TRUE(Queued(UIScreens::WELCOME_POPUP));
    // Without a popup the tour button has landed by 1.2 s, as the next test shows. After 1.5 s it
    // has not even started, so it is the popup that holds it.
    Seconds(1.5f);
    EXPECT_FALSE(screen.IsAnimating(Button::MyTourButton));
    EXPECT_FALSE(screen.HasCompletedAnimation(Button::MyTourButton));
    controller->ClosePopup();
    // One frame after the popup closes the slide is under way, so the wait for the popup does not
    // start the intro's delay again. It lands within another 0.6 s.
    Frame();
    EXPECT_TRUE(screen.IsAnimating(Button::MyTourButton));
    Seconds(0.6f);
    EXPECT_TRUE(screen.HasCompletedAnimation(Button::MyTourButton));
    EXPECT_TRUE(HitTestFinds(Part("PlayArea")));
}

TEST_F(FrontScreenTest, AMinorUpdateQueuesNothing) {
    AnswerAgeGate();
    OnboardingSave::SetIsTutorialCompleted(true);
    // A third number past the program's own two.
    UserSave::SetLastSeenBundleVersion(std::string(DeviceUtilitySimulated::kBundleVersion) + ".7");
    FrontScreen& screen = Show();
    EXPECT_FALSE(Queued(UIScreens::WELCOME_POPUP));
    Seconds(1.2f);
    EXPECT_TRUE(screen.HasCompletedAnimation(Button::MyTourButton));
}

TEST_F(FrontScreenTest, AnInterstitialCachedSoonAfterTheShowIsShownALateOneIsNot) {
    struct Case {
        float seconds;
        int shown;
    };
    // The two times lie on either side of the limit: an ad that arrives 1.4 s after the showing
    // still appears, one at 1.6 s does not. The intro has ended in both cases without an ad to
    // show, so the cached event is what triggers it.
    for (const Case c : {Case{1.4f, 1}, Case{1.6f, 0}}) {
        SCOPED_TRACE(c.seconds);
        CompleteTutorial();
        Show();
        Seconds(c.seconds);
        ads.interstitialCached = true;
        FrontScreenAds::onCachedInterstitial.Invoke(std::string(FrontScreenAds::POOL1_INTERSTITIALS), false);
        EXPECT_EQ(ads.interstitials, c.shown);
        // Another slot, or one at its view limit, never shows.
        FrontScreenAds::onCachedInterstitial.Invoke("pool2_interstitials", false);
        FrontScreenAds::onCachedInterstitial.Invoke(std::string(FrontScreenAds::POOL1_INTERSTITIALS), true);
        // The ad is still marked as cached here, so it is the slot's name in the first call and
        // the limit flag in the second that keep the count unchanged.
        EXPECT_EQ(ads.interstitials, c.shown);
        // The fake belongs to the fixture object and lives through TearDown and SetUp, so its
        // fields are put back by hand. The scene is rebuilt because the time limit runs from the
        // showing.
        ads.interstitialCached = false;
        ads.interstitials = 0;
        TearDown();
        SetUp();
    }
}

TEST_F(FrontScreenTest, TheHomeInterstitialWaitsForTheIntroAndForNoPopup) {
    CompleteTutorial();
    ads.interstitialCached = true;
    Show();
    // The ad is ready from the start, yet it must not cover the buttons as they slide in; it
    // appears when they have landed.
    EXPECT_EQ(ads.interstitials, 0);
    Seconds(1.2f);
    // Shown at the end of the intro.
    EXPECT_EQ(ads.interstitials, 1);
    controller->QueuePopup(UIScreens::SETTINGS_POPUP);
    Frame();
    // The event that can bring up an ad is raised by hand while a popup is open, and the count
    // stays at 1. Closing the popup then brings the second ad without another call from the test.
    VARNOK::Orvane::Game::OnMenuScreenShown.Invoke();
    EXPECT_EQ(ads.interstitials, 1);
    controller->CloseAllPopups();
    Frame();
    // The last popup closed over the front screen.
    EXPECT_EQ(ads.interstitials, 2);
}

TEST_F(FrontScreenTest, ACloudConflictRecommendingTheCloudQueuesItsPopupOncePerInstance) {
    CompleteTutorial();
    cloud.current = CloudSaveStatus::State::Conflict;
    // The conflict alone is not what this test is about: the popup comes because the cloud's save
    // is the recommended one.
    cloud.theirs = true;
    Show();
    EXPECT_TRUE(Queued(UIScreens::CLOUDSAVE_PROMOTION_POPUP));
    controller->CloseAllPopups();
    Frame();
    // The conflict is still there at this showing, so the empty queue shows that the instance
    // remembers having reported it.
    ShowAgain();
    EXPECT_FALSE(Queued(UIScreens::CLOUDSAVE_PROMOTION_POPUP));
}

// A conflict is reported once per screen instance (here by the promotion popup: the
// resolver recommends the cloud's save). A resume synchronisation reports it again
// at once on the front screen; under another screen it leaves the report to the
// next showing.
TEST_F(FrontScreenTest, ACloudConflictIsReportedOnceAShowingAndAgainAfterAResume) {
    for (const bool underAnotherScreen : {false, true}) {
        SCOPED_TRACE(underAnotherScreen ? "resumed under another screen" : "resumed on the front screen");
        // Torn down at the start of the pass, so that both passes begin with a new screen instance
        // that has reported nothing yet.
        TearDown();
        SetUp();
        FrontScreenCloudSaveResume resume;
        // The resume handler is local to the pass, so it is installed after the scene is set up
        // and removed again before the pass ends.
        CloudSaveFrontScreen::Install(&resume);
        CompleteTutorial();
        cloud.current = CloudSaveStatus::State::Conflict;
        cloud.theirs = true;
        int reports = 0;
        // Counts the popup if it is queued and then empties the queue, so the next count sees a
        // new report and not the old one again.
        auto count = [&] {
            if (Queued(UIScreens::CLOUDSAVE_PROMOTION_POPUP)) ++reports;
            controller->CloseAllPopups();
            Frame();
        };
        Show();
        count();
        ShowAgain();
        count();
        EXPECT_EQ(reports, 1);
        if (underAnotherScreen) {
            controller->PushScreen(UIScreens::CHARACTER_SCREEN);
            Frame();
            // With another screen on top the resume must not queue anything, so the count stays at
            // 1. The report is kept and comes out when the front screen is shown again, which
            // makes it 2.
            CloudSaveFrontScreen::HandleConflictsAfterAppResume();
            count();
            EXPECT_EQ(reports, 1);
            controller->BackToPreviousScreen();
            Frame();
        } else {
            CloudSaveFrontScreen::HandleConflictsAfterAppResume();
        }
        count();
        EXPECT_EQ(reports, 2);
        // One more showing after the renewed report adds nothing: the resume allows a single
        // further report and does not lift the limit.
        ShowAgain();
        count();
        EXPECT_EQ(reports, 2);
        CloudSaveFrontScreen::Remove(&resume);
    }
}

TEST_F(FrontScreenTest, NoCloudIntroductionOrReminderOnTheProcessFirstShowing) {
    CompleteTutorial();
    // Five runs are more than the four the introduction needs, so the first showing is the one
    // thing that holds it back. The second showing, with nothing else changed, queues it.
    PlayerSave::SetCompletedRunCount(5);
    Show();
    EXPECT_FALSE(Queued(UIScreens::CLOUDSAVE_INTRODUCTION_POPUP));
    ShowAgain();
    EXPECT_TRUE(Queued(UIScreens::CLOUDSAVE_INTRODUCTION_POPUP));
}

TEST_F(FrontScreenTest, TheCloudIntroductionNeedsFourRunsCloudSaveOffAndADaySinceItWasLastShown) {
    struct Case {
        const char* name;
        int runs;
        CloudSaveStatus::State state;
        bool available, enabled;
        double hoursSinceShown; // negative: never shown
        bool queued;
    };
    using S = CloudSaveStatus::State;
    const Case cases[] = {
        {"four runs, never shown", 4, S::Inactive, true, false, -1, true},
        {"three runs", 3, S::Inactive, true, false, -1, false},
        {"shown 23 hours ago", 9, S::Inactive, true, false, 23, false},
        {"shown 25 hours ago", 9, S::Inactive, true, false, 25, true},
        {"opted out", 9, S::OptedOut, true, false, -1, false},
        {"switched on already", 9, S::Inactive, true, true, -1, false},
        {"in error", 9, S::Error, true, false, -1, false},
        {"not offered here", 9, S::Inactive, false, false, -1, false},
    };
    CompleteTutorial();
    // This showing uses up the process's first one, which queues no introduction. The rows can
    // then share a single scene, as each of them sets all the values it depends on and shows the
    // screen again.
    Show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->CloseAllPopups();
        Frame();
        PlayerSave::SetCompletedRunCount(c.runs);
        cloud.current = c.state;
        cloud.available = c.available;
        UserSave::SetCloudSaveEnabled(c.enabled);
        // The smallest date stands for never shown. The other rows go back from the present time,
        // and 23 and 25 hours lie on either side of a full day.
        OnboardingSave::SetLastShownCloudSaveIntroduction(
            c.hoursSinceShown < 0 ? DateTime::MinValue() : Tessal::CDateTime::UtcNow().AddHours(-c.hoursSinceShown));
        ShowAgain();
        EXPECT_EQ(Queued(UIScreens::CLOUDSAVE_INTRODUCTION_POPUP), c.queued);
    }
}

TEST_F(FrontScreenTest, TheCloudReminderNeedsASyncADayOldAndNoReminderTheSameDay) {
    struct Case {
        const char* name;
        CloudSaveStatus::State state;
        double daysSinceSync;     // negative: never synced
        double daysSinceReminder; // negative: never reminded
        bool queued;
    };
    using S = CloudSaveStatus::State;
    // Error, opted out and conflict are the states that call for a reminder, active and inactive
    // are not. Even then there has to be an earlier sync, so a player who never synced is left
    // alone.
    const Case cases[] = {
        {"in error, synced two days ago", S::Error, 2, -1, true},
        {"opted out", S::OptedOut, 2, -1, true},
        {"in conflict", S::Conflict, 2, -1, true},
        {"never synced", S::Error, -1, -1, false},
        {"synced today", S::Error, 0, -1, false},
        {"reminded today", S::Error, 2, 0, false},
        {"reminded two days ago", S::Error, 3, 2, true},
        {"active", S::Active, 2, -1, false},
        {"off", S::Inactive, 2, -1, false},
    };
    CompleteTutorial();
    Show();
    // The times are set from the start of the day, so the rows count in calendar days: 0 is today,
    // and a sync or a reminder of today holds the popup back.
    const DateTime today = Tessal::CDateTime::Today();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->CloseAllPopups();
        Frame();
        cloud.current = c.state;
        UserSave::SetLatestSuccessfulCloudSaveSyncTime(c.daysSinceSync < 0 ? DateTime::MinValue()
                                                                           : today.AddDays(-c.daysSinceSync));
        UserSave::SetLastCloudSaveReminderShownTime(c.daysSinceReminder < 0 ? DateTime::MinValue()
                                                                            : today.AddDays(-c.daysSinceReminder));
        ShowAgain();
        EXPECT_EQ(Queued(UIScreens::CLOUDSAVE_REMINDER_POPUP), c.queued);
    }
}

TEST_F(FrontScreenTest, TheShopStickerTakesTheColoursOfTheRunningSale) {
    // The sale is the name of the online setting that switches it on. Without one the normal
    // sticker shows; with one the special sticker takes its place, in that sale's own colours. The
    // label colour and the outline are checked just for the special sticker.
    struct Case {
        const char* sale; // online setting, or none
        bool special;
        engine::Color32 fill;
        engine::Color32 label;
        bool outline;
    };
    const engine::Color32 none{};
    const Case cases[] = {
        {nullptr, false, GlobalColorsGenerated::DISCOUNT_STICKER_COLOR, none, false},
        {"winter_holiday_sale_active", true, ColorFromRgba(0xE0323EFF), ColorFromRgba(0x14F081FF), false},
        {"new_year_sale_active", true, GlobalColors::SPECIAL_DISCOUNT_NEW_YEAR_STICKER_COLOR,
         GlobalColors::SPECIAL_DISCOUNT_NEW_YEAR_STICKER_LABEL_COLOR, true},
        {"black_friday_sale_active", true, ColorFromRgba(0xFFDA0AFF), ColorFromRgba(0x141819FF), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sale ? c.sale : "no sale");
        CompleteTutorial();
        // Date ticks become Unix seconds: the ticks at the Unix epoch are taken off and the rest
        // is divided by the ticks in a second. The discount then ends an hour from now, so it is
        // running in each row.
        const int64_t now = (Tessal::CDateTime::UtcNow().Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond;
        settings.values["discount_end_time"] = std::to_string(now + 3600);
        if (c.sale) settings.values[c.sale] = "true";
        Show();
        engine::GameObject& normal = Part("Bottom/BottomParent/ShopButton/DiscountSticker");
        engine::GameObject& special = Part("Bottom/BottomParent/ShopButton/SpecialSaleSticker");
        EXPECT_EQ(normal.activeSelf(), !c.special);
        EXPECT_EQ(special.activeSelf(), c.special);
        if (c.special) {
            // The widget's colour is converted first, so that it is compared in the same form as
            // the colours in the table.
            EXPECT_EQ(engine::Color32(special.GetComponent<engine::ui::Sprite>()->color()), c.fill);
            EXPECT_EQ(engine::Color32(Part("Bottom/BottomParent/ShopButton/SpecialSaleSticker/Label")
                                          .GetComponent<engine::ui::Label>()
                                          ->color()),
                      c.label);
            EXPECT_EQ(Part("Bottom/BottomParent/ShopButton/SpecialSaleSticker/Outline")
                          .GetComponent<engine::ui::Sprite>()
                          ->enabled(),
                      c.outline);
        } else {
            EXPECT_EQ(engine::Color32(normal.GetComponent<engine::ui::Sprite>()->color()), c.fill);
        }
        // The settings are emptied by hand, or the sale of this row would still be on in the next.
        settings.values.clear();
        TearDown();
        SetUp();
    }
}

TEST_F(FrontScreenTest, WithoutADiscountBothStickersStayOff) {
    // No end time for a discount is set here, which is the one difference from the test above that
    // matters to the normal sticker.
    CompleteTutorial();
    Show();
    EXPECT_FALSE(Part("Bottom/BottomParent/ShopButton/DiscountSticker").activeSelf());
    EXPECT_FALSE(Part("Bottom/BottomParent/ShopButton/SpecialSaleSticker").activeSelf());
}

TEST_F(FrontScreenTest, EachButtonSlidesOnceAndAHideMidIntroSnapsAndCompletesIt) {
    CompleteTutorial();
    FrontScreen& screen = Show();
    // At 0.75 s the tour button is part of the way down: its height is still above the 0 at which
    // it comes to rest. The play area opens when the intro is over, so it takes no taps yet.
    Seconds(0.75f);
    ASSERT_TRUE(screen.IsAnimating(Button::MyTourButton));
    const float midway = Part("MyTourContainer/MyTourButton").transform()->localPosition().y;
    EXPECT_GT(midway, 0.0f);
    EXPECT_FALSE(HitTestFinds(Part("PlayArea")));
    // Not ready while a slide runs: a player's tap would wait.
    EXPECT_FALSE(engine::ui::Readiness::IsReady());
    // Hiding the screen ends the slides at once: the buttons jump to their places and count as
    // landed, the bottom row among them. Otherwise they would be found halfway at the next
    // showing.
    controller->PushScreen(UIScreens::CHARACTER_SCREEN);
    Frame();
    EXPECT_FLOAT_EQ(Part("MyTourContainer/MyTourButton").transform()->localPosition().y, 0.0f);
    EXPECT_TRUE(screen.HasCompletedAnimation(Button::MyTourButton));
    EXPECT_TRUE(screen.HasCompletedAnimation(Button::BottomMenuButtons));
    // The next showing runs the post-intro work at once and slides nothing.
    controller->BackToPreviousScreen();
    Frame();
    // The slides were cut short, so the work that follows the intro had no landing to start it.
    // The next showing has to do it, and the open play area shows that it did.
    EXPECT_TRUE(screen.buttonsHaveTweened());
    EXPECT_FALSE(screen.IsAnimating(Button::MyTourButton));
    EXPECT_FALSE(screen.IsAnimating(Button::BottomMenuButtons));
    EXPECT_TRUE(HitTestFinds(Part("PlayArea")));
}

// A re-trigger slides every visible button again from its start offset, and the
// post-intro work (here the home interstitial) runs again as the tour button lands.
TEST_F(FrontScreenTest, ARetriggerSlidesEveryVisibleButtonAgainAndEndsTheIntroAgain) {
    CompleteTutorial();
    ads.interstitialCached = true;
    FrontScreen& screen = Show();
    Seconds(1.2f);
    // The first intro must have brought exactly one ad, or the count of 2 at the end would say
    // nothing about the second.
    ASSERT_EQ(ads.interstitials, 1);
    ASSERT_TRUE(screen.HasCompletedAnimation(Button::MyTourButton));
    screen.RetriggerSlideinAnimations();
    for (const Button button : {Button::MyTourButton, Button::BottomMenuButtons})
        EXPECT_TRUE(screen.IsAnimating(button)) << static_cast<int>(button);
    // The two slides come from opposite sides: the tour button starts above its place and the
    // bottom row below, and both end at 0.
    EXPECT_GT(Part("MyTourContainer/MyTourButton").transform()->localPosition().y, 0.0f);
    EXPECT_LT(Part("Bottom/BottomParent").transform()->localPosition().y, 0.0f);
    // Starting the slides again does not show an ad by itself; it comes when they land, 0.6 s
    // later.
    EXPECT_EQ(ads.interstitials, 1);
    Seconds(0.6f);
    EXPECT_FLOAT_EQ(Part("MyTourContainer/MyTourButton").transform()->localPosition().y, 0.0f);
    EXPECT_FLOAT_EQ(Part("Bottom/BottomParent").transform()->localPosition().y, 0.0f);
    EXPECT_EQ(ads.interstitials, 2);
}

TEST_F(FrontScreenTest, ARunStartedBeforeTheIntroLeavesNoButtonHalfwayForTheNextShowing) {
    CompleteTutorial();
    FrontScreen& screen = Show();
    // At 0.2 s no slide has started. The next second passes under another screen, which is longer
    // than the intro's delay, and the slide must not start there unseen.
    Seconds(0.2f);
    controller->PushScreen(UIScreens::CHARACTER_SCREEN);
    Seconds(1.0f);
    EXPECT_FALSE(screen.IsAnimating(Button::MyTourButton));
    controller->BackToPreviousScreen();
    Frame();
    // The intro was put off and not used up: one frame after the return the tour button slides as
    // at a first showing. This differs from a screen hidden in the middle of a slide, which slides
    // nothing when it returns.
    EXPECT_TRUE(screen.IsAnimating(Button::MyTourButton));
    Seconds(0.6f);
    EXPECT_TRUE(screen.HasCompletedAnimation(Button::MyTourButton));
    EXPECT_TRUE(screen.buttonsHaveTweened());
}

TEST_F(FrontScreenTest, TheQuickVideoButtonFlashesAtMostOnceAScreenInstance) {
    CompleteTutorial();
    ads.videoCached = true;
    ads.videoForKeys = true;
    FrontScreen& screen = Show();
    Seconds(1.2f);
    EXPECT_TRUE(screen.HasCompletedAnimation(Button::QuickVideoButton));
    EXPECT_TRUE(screen.hasFlashedVideoButton());
    // Long enough for the flash to finish. It has to leave the button at its normal scale of 1.
    Seconds(1.5f);
    EXPECT_FALSE(screen.videoButtonIsFlashing());
    EXPECT_FLOAT_EQ(Part("TopRight/QuickVideoButton").transform()->localScale().x, 1.0f);

    // Losing the video hides the button and also forgets that it had landed, which is why it
    // slides in again when a video is back. The flash is remembered for the instance and does not
    // repeat.
    ads.videoCached = false;
    FrontScreenAds::onVideoStateChanged.Invoke();
    EXPECT_FALSE(Part("TopRight/QuickVideoButton").activeSelf());
    EXPECT_FALSE(screen.HasCompletedAnimation(Button::QuickVideoButton));
    ads.videoCached = true;
    FrontScreenAds::onVideoStateChanged.Invoke();
    EXPECT_TRUE(screen.IsAnimating(Button::QuickVideoButton));
    Seconds(0.8f);
    EXPECT_TRUE(screen.HasCompletedAnimation(Button::QuickVideoButton));
    EXPECT_FALSE(screen.videoButtonIsFlashing());
}

// A running welcome pack: its button slides into the offer column with the time left
// in the short form, and a tap through the hit test queues the pack's popup.
TEST_F(FrontScreenTest, TheWelcomePackButtonCountsDownAndATapQueuesThePopup) {
    CompleteTutorial();
    UserSave::SetFirstInstalledVersion("1.89.0");
    // The pack began an hour ago. The assert that follows checks that the saved values really make
    // it active, so a failure further down points to the screen and not to the setup.
    UserSave::SetWelcomePackStartTime(Tessal::CDateTime::UtcNow() - TimeSpan::FromHours(1));
    ASSERT_TRUE(UI::WelcomePackManager::IsWelcomePackActive());
    Show();
    Seconds(1.2f);
    engine::GameObject& button = Part("TopRight/WelcomePackButton(Clone)");
    ASSERT_TRUE(button.activeInHierarchy());
    const std::string shown = Part("TopRight/WelcomePackButton(Clone)/Timer").GetComponent<engine::ui::Label>()->text();
    // The expected text comes from the same formatter and the manager's own time left, so the test
    // does not depend on how long a pack runs.
    EXPECT_EQ(shown, Tessal::Common::Extensions::MiscExtensions::NicifyTimeString(
                         UI::WelcomePackManager::welcomePackTimeLeft()));
    EXPECT_FALSE(shown.empty());
    ASSERT_TRUE(TapOn(button));
    Frame();
    EXPECT_TRUE(Queued(UIScreens::WELCOME_PACK_POPUP));
}

TEST_F(FrontScreenTest, TheFirstPurchaseBonusButtonSlidesInAndATapQueuesItsPopup) {
    CompleteTutorial();
    // A player without any purchase needs no further setup: the bonus is active as soon as the
    // tutorial is done, and the assert makes sure of that.
    ASSERT_TRUE(UI::Screens::FirstPurchaseBonusManager::isFirstPurchaseBonusActive());
    Show();
    Seconds(1.2f);
    engine::GameObject& button = Part("TopRight/FirstPurchaseBonusButton(Clone)");
    ASSERT_TRUE(button.activeInHierarchy());
    // The button has to be reachable at its centre, so one that is active but covered by a
    // neighbour in the offer column would fail here.
    ASSERT_TRUE(HitTestFinds(button));
    ASSERT_TRUE(TapOn(button));
    Frame();
    EXPECT_TRUE(Queued(UIScreens::FIRST_PURCHASE_BONUS_POPUP));
}

// The button shows the prize the next video pays; a tap plays the home video at the
// end of the frame and the screen hides the button once the video starts. Showing
// the keys prize starts the count of videos since the keys over before it is sent.
TEST_F(FrontScreenTest, TheQuickVideoButtonShowsThePrizeAndATapStartsTheVideo) {
    struct Case {
        const char* name;
        DateTime keysSeen;
        const char* shown;
        const char* clicked;
        int32_t sinceKeysAfter;
    };
    // The server time is set to noon on 10 March. Keys last seen at nine the same morning are not
    // due, so the sequence goes on and the count stays at 4. Keys last seen on the day before are
    // due, and showing them sets the count to 0 first, so the logged line already says
    // sinceDailyKeys0.
    const Case cases[] = {
        {"the sequence", DateTime(2026, 3, 10, 9, 0, 0),
         "Quick Video Ads Button Shown Intro=step0|sinceDailyKeys4|SuperMysteryBox SinceDailyKeysIntro=4",
         "Quick Video Ads button clicked Reward=SuperMysteryBox", 4},
        {"the keys due", DateTime(2026, 3, 9, 9, 0, 0),
         "Quick Video Ads Button Shown Intro=step0|sinceDailyKeys0|Keys_3 SinceDailyKeysIntro=0",
         "Quick Video Ads button clicked Reward=Keys_3", 0},
    };
    CompleteTutorial();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first row uses the scene the fixture has made; the later ones need a new screen and
        // a new button.
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
            CompleteTutorial();
        }
        UserSave::SetLastKnownServerTime(DateTime(2026, 3, 10, 12, 0, 0));
        UserSave::SetLastTimeAVideoForKeysWasSeen(c.keysSeen);
        AdsSave::SetVideosWatchedSinceDailyKeys(4);
        // Makes the manager take up the values just saved. It has to come before the showing,
        // which is when the prize is chosen.
        VideoAdPrizeManager::DebugReload();
        ads.videoCached = true;
        Show();
        Seconds(1.2f);
        // The line may be logged more than once, as the button can be refreshed during a showing.
        // The click below has to be logged exactly once.
        EXPECT_GE(Count(c.shown), 1);
        EXPECT_EQ(AdsSave::videosWatchedSinceDailyKeys(), c.sinceKeysAfter);
        int started = 0;
        auto* helper = Part("TopRight/QuickVideoButton").GetComponent<QuickVideoButtonHelper>();
        ASSERT_NE(helper, nullptr);
        Connection connection = helper->onVideoStarted.Subscribe([&] { ++started; });
        ASSERT_TRUE(TapOn(Part("TopRight/QuickVideoButton")));
        // The tap does not start the video at once: it starts at the end of the frame, so one
        // frame has to pass before the checks.
        Frame();
        EXPECT_EQ(Count(c.clicked), 1);
        EXPECT_EQ(started, 1);
        EXPECT_FALSE(Part("TopRight/QuickVideoButton").activeSelf());
    }
}

// The keys video due: once the button has slid in, the white flash fades in for 0.2 s
// and out for 0.3 s in real time, and ends transparent and hidden.
TEST_F(FrontScreenTest, TheQuickVideoFlashLastsHalfASecondAtAnyTimeScale) {
    // A time scale of 0 stands for a paused game. The flash has to last as long there as at normal
    // speed.
    for (const float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        if (timeScale != 1.0f) {
            TearDown();
            SetUp();
        }
        CompleteTutorial();
        ads.videoCached = true;
        ads.videoForKeys = true;
        Show();
        engine::GameObject& flash = Part("TopRight/QuickVideoButton/FlashOverlay");
        auto* overlay = flash.GetComponent<engine::ui::Widget>();
        // Waits for the flash to appear, for at most 180 frames or three seconds, so that a flash
        // that does not come fails the assert and does not hang the test.
        for (int frame = 0; frame < 180 && !flash.activeSelf(); ++frame)
            Frame();
        ASSERT_TRUE(flash.activeSelf());
        // The scale is changed once the flash is visible, so the slide and the wait before it run
        // at normal speed in both passes.
        engine::Time::SetTimeScale(timeScale);
        float brightest = 0.0f;
        int frames = 0;
        // Counts the frames during which the overlay is active. Half a second is 30 frames, and
        // the margin of 0.05 s allows three more or fewer. The alpha is read before the frame
        // moves on, so the first visible frame is included.
        for (; frames < 120 && flash.activeSelf(); ++frames) {
            brightest = std::max(brightest, overlay->alpha());
            Frame();
        }
        // The scale applies to the whole engine, so it goes back to 1 before the checks and before
        // the next scene is built.
        engine::Time::SetTimeScale(1.0f);
        EXPECT_GT(brightest, 0.9f);
        EXPECT_NEAR(frames / 60.0f, 0.5f, 0.05f);
        EXPECT_FALSE(flash.activeSelf());
        EXPECT_EQ(overlay->alpha(), 0.0f);
    }
}

// The button draws the prize the next video pays: the current one of the sequence,
// or the keys while the daily keys video is due; a coins prize takes both coin icons.
TEST_F(FrontScreenTest, TheQuickVideoButtonDrawsThePrizesIcon) {
    struct Case {
        const char* name;
        bool keysDue;
        int32_t introPosition;
        const char* icon;
        bool secondIcon;
    };
    // The last two rows have the same place in the sequence, and the keys being due is the one
    // difference. They take the place of the coins, and the second icon has to go with them.
    const Case cases[] = {
        {"first intro prize", false, 0, "icon_bigSuperMysteryBox", false},
        {"coins", false, 2, "Icon_coin_pouch_larger", true},
        {"keys due", true, 2, "icon_key_cloud", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (&c != &cases[0]) {
            TearDown();
            SetUp();
        }
        CompleteTutorial();
        UserSave::SetLastKnownServerTime(DateTime(2026, 3, 10, 12, 0, 0));
        UserSave::SetLastTimeAVideoForKeysWasSeen(c.keysDue ? DateTime(2026, 3, 9, 9, 0, 0)
                                                            : DateTime(2026, 3, 10, 9, 0, 0));
        AdsSave::SetCurrentIntroVideoAdPrizeIndex(c.introPosition);
        VideoAdPrizeManager::DebugReload();
        ads.videoCached = true;
        Show();
        Seconds(1.2f);
        auto* icon = Part("TopRight/QuickVideoButton/IconMask/Icon").GetComponent<engine::ui::Sprite>();
        auto* second = Part("TopRight/QuickVideoButton/IconMask/SecondIcon").GetComponent<engine::ui::Sprite>();
        EXPECT_TRUE(icon->enabled());
        EXPECT_EQ(icon->spriteName(), c.icon);
        EXPECT_EQ(second->enabled(), c.secondIcon);
    }
}

TEST_F(FrontScreenTest, TheOfferWallSlidesInAloneWhenItArrivesLater) {
    // The fake records its calls: how often credits were asked for, and from which placement the
    // wall was opened.
    class Wall : public IFrontScreenOfferWall {
    public:
        bool IsOfferWallAllowed() const override { return true; }
        bool IsOfferWallAvailable() const override { return available; }
        void ShowOfferWall(const std::string& placement) override { shown.push_back(placement); }
        void GetPendingRewards() override { ++fetches; }
        bool available = false;
        int fetches = 0;
        std::vector<std::string> shown;
    } wall;
    FrontScreenOfferWall::Install(&wall);
    CompleteTutorial();
    FrontScreen& screen = Show();
    // Credits are asked for at the showing itself, even though the wall has nothing to offer yet.
    EXPECT_EQ(wall.fetches, 1);
    Seconds(1.2f);
    EXPECT_FALSE(Part("TopRight/OfferWallButton").activeSelf());
    wall.available = true;
    // The wall arrives after the intro is over. Its button has to slide in by itself, without
    // moving the tour button that has already landed.
    FrontScreenOfferWall::onOfferWallReceived.Invoke();
    EXPECT_TRUE(screen.IsAnimating(Button::OfferwallButton));
    EXPECT_FALSE(screen.IsAnimating(Button::MyTourButton));
    Seconds(0.6f);
    ASSERT_TRUE(HitTestFinds(Part("TopRight/OfferWallButton")));
    ASSERT_TRUE(TapOn(Part("TopRight/OfferWallButton")));
    EXPECT_EQ(wall.shown, std::vector<std::string>{"FrontScreen"});
    // The fake is local to the test, while the scene lives until TearDown, so it has to be taken
    // off here.
    FrontScreenOfferWall::Remove(&wall);
}

TEST_F(FrontScreenTest, EachShowingAsksForOfferWallCreditsWhetherOrNotTheWallIsAllowed) {
    // Credits earned before the wall was switched off online are still paid: the
    // service throttles the requests itself.
    class Wall : public IFrontScreenOfferWall {
    public:
        bool IsOfferWallAllowed() const override { return allowed; }
        bool IsOfferWallAvailable() const override { return false; }
        void ShowOfferWall(const std::string&) override {}
        void GetPendingRewards() override { ++fetches; }
        bool allowed = false;
        int fetches = 0;
    } wall;
    FrontScreenOfferWall::Install(&wall);
    CompleteTutorial();
    wall.allowed = true;
    Show();
    // Two showings with the wall allowed bring the count to 2, and two more with it switched off
    // bring it to 4. Being allowed makes no difference to the request.
    ShowAgain();
    EXPECT_EQ(wall.fetches, 2);
    wall.allowed = false; // switched off online
    ShowAgain();
    ShowAgain();
    EXPECT_EQ(wall.fetches, 4);
    FrontScreenOfferWall::Remove(&wall);
}

TEST_F(FrontScreenTest, EachShowingAndEachResumeTellTheBundleDownloads) {
    int shown = 0;
    int resumed = 0;
    connections.push_back(BundleScreens::frontScreenShown.Subscribe([&shown] { ++shown; }));
    connections.push_back(BundleScreens::frontScreenResumed.Subscribe([&resumed] { ++resumed; }));
    CompleteTutorial();
    Show();
    ShowAgain();
    EXPECT_EQ(shown, 2);
    // Going into the background is not reported. Coming back is, and the two frames give the
    // report time to arrive. The screen is not shown again by this, so the two events stay apart.
    engine::Application::RaisePause(true);
    Frame();
    EXPECT_EQ(resumed, 0);
    engine::Application::RaisePause(false);
    Frames(2);
    EXPECT_EQ(resumed, 1);
}

TEST_F(FrontScreenTest, TheTapToPlayStartsARun) {
    CompleteTutorial();
    Show();
    // The play area takes taps after the intro, so the test waits for it before tapping. The
    // frames after the tap let the change of screen happen.
    Seconds(1.2f);
    ASSERT_TRUE(TapOn(Part("PlayArea")));
    Frames(5);
    EXPECT_EQ(controller->GetTopScreenName(), UIScreens::INGAME_SCREEN);
}

TEST_F(FrontScreenTest, TheBackKeyAsksToQuit) {
    CompleteTutorial();
    Show();
    Seconds(1.2f);
    // The key is held for one frame and then let go, which makes a single press.
    engine::Input::SetKey(engine::KeyCode::Escape, true);
    Frame();
    engine::Input::SetKey(engine::KeyCode::Escape, false);
    Frame();
    EXPECT_EQ(controller->GetCurrentPopupName(), UIScreens::CONFIRMATION_POPUP);
}

// ---- guideline markers

// A marker on a button of its own; a new one stands for a new process (the stored
// keys stay).
GuidelineButton* MakeMarker(GuidelineButton::GuidelineButtonType type) {
    engine::GameObject* button = engine::GameObject::Create("Button");
    // The object stays inactive while the type and the two sprites are filled in, because the
    // marker reads them when it is enabled. Switching it on at the end starts its animation.
    button->SetActive(false);
    auto* marker = button->AddComponent<GuidelineButton>();
    marker->guidelineButtonType = type;
    for (auto* ref : {&marker->_infoSprite, &marker->_infoSpriteOverlay}) {
        engine::GameObject* sprite = engine::GameObject::Create("Icon");
        sprite->transform()->SetParent(button->transform(), false);
        *ref = sprite->AddComponent<engine::ui::Sprite>();
    }
    button->SetActive(true);
    return marker;
}

TEST_F(FrontScreenTest, AMarkerScalesInOnceAType_TheSocialOneTwice_ThenOnlyBlinks) {
    using S = GuidelineButton::AnimationState;
    using T = GuidelineButton::GuidelineButtonType;
    struct Case {
        T type;
        std::vector<S> perProcess;
    };
    // Each list gives the states of markers made one after the other. The number of scale-ins is
    // stored, so the hoverboard marker scales once and then blinks, while the social one scales
    // twice before it does.
    const Case cases[] = {{T::Hoverboard, {S::Scaling, S::Blinking, S::Blinking}},
                          {T::FacebookOrCollect, {S::Scaling, S::Scaling, S::Blinking}},
                          {T::Mission1, {S::Scaling, S::Blinking}}};
    AnswerAgeGate();
    // A marker shows just while its guide is due, so the three guides are set to due first. For
    // the social marker the collect guide is enough.
    OnboardingSave::SetShouldShowHoverboardPopup(true);
    OnboardingSave::SetShouldShowCollectPopup(true);
    OnboardingSave::SetShouldShowMissionIntroPopup(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(GuidelineButton::ScaledKey(c.type));
        for (size_t i = 0; i < c.perProcess.size(); ++i) {
            SCOPED_TRACE(i);
            GuidelineButton* marker = MakeMarker(c.type);
            EXPECT_TRUE(marker->showIcon());
            EXPECT_EQ(marker->animationState(), c.perProcess[i]);
            engine::Destroy(marker->gameObject());
            // The destroyed marker goes with this frame, so it is gone before the next one is
            // made.
            Frame();
        }
    }
    // Three hoverboard markers were made but one scaled, so blinking does not raise the stored
    // number.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("HoverboardhasScaled"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("FacebookOrCollecthasScaled"), 2);
}

TEST_F(FrontScreenTest, AfterTheScaleInTheMarkerWaitsTwoSecondsThenBlinksForOne) {
    OnboardingSave::SetShouldShowHoverboardPopup(true);
    GuidelineButton* marker = MakeMarker(GuidelineButton::GuidelineButtonType::Hoverboard);
    using S = GuidelineButton::AnimationState;
    EXPECT_EQ(marker->animationState(), S::Scaling);
    // The checks follow one timeline. The scale-in takes one second, then come two seconds of
    // waiting and one of blinking. The test looks at 1.1 s and 2.9 s for the wait, at 3.2 s for
    // the blink, near its middle at 3.6 s for a bright overlay, and at 4.3 s for the next wait.
    Seconds(1.1f);
    EXPECT_EQ(marker->animationState(), S::Waiting);
    EXPECT_FLOAT_EQ(marker->_infoSprite.get()->transform()->localScale().x, 1.0f);
    Seconds(1.8f);
    EXPECT_EQ(marker->animationState(), S::Waiting);
    Seconds(0.3f);
    EXPECT_EQ(marker->animationState(), S::Blinking);
    Seconds(0.4f);
    EXPECT_GT(marker->_infoSpriteOverlay.get()->alpha(), 0.5f);
    Seconds(0.7f);
    EXPECT_EQ(marker->animationState(), S::Waiting);
    EXPECT_FLOAT_EQ(marker->_infoSpriteOverlay.get()->alpha(), 0.0f);
    // Real time: a paused game does not stop it.
    engine::Time::SetTimeScale(0.0f);
    // The second wait began at about 4 s and ends at about 6 s. This brings the clock to 6.4 s,
    // well inside the next blink, although the scale is 0.
    Seconds(2.1f);
    EXPECT_EQ(marker->animationState(), S::Blinking);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(FrontScreenTest, TheSocialMarkerOpensTheCollectGuideBeforeTheSocialOne) {
    CompleteTutorial();
    OnboardingSave::SetShouldShowCollectPopup(true);
    // Both guides are due at the same time, and one tap opens one of them. The collect guide comes
    // first and the other has to wait for the next tap.
    OnboardingSave::SetShouldShowFacebookPopup(true);
    OnboardingSave::SetLastShownZurEraIntroPopupVersionNumber(GuidelineButton::ZUR_ERA_INTRO_VERSION);
    Show();
    Seconds(1.2f);
    ASSERT_TRUE(TapOn(Part("Bottom/BottomParent/FriendsButton")));
    // The tap goes to the friends screen as usual, and the guide is queued on top of it.
    EXPECT_EQ(controller->GetTopScreenName(), UIScreens::FRIENDS_SCREEN);
    EXPECT_TRUE(Queued(UIScreens::TUTORIAL_COLLECT_FROM_FRIENDS));
    EXPECT_TRUE(OnboardingSave::hasShownCollectPopup());
    controller->CloseAllPopups();
    controller->BackToPreviousScreen();
    Frame();
    // The social-network guide is still due: the marker is back, and drawn.
    auto* marker = Part("Bottom/BottomParent/FriendsButton").GetComponent<GuidelineButton>();
    EXPECT_TRUE(marker->showIcon());
    for (const engine::ui::Sprite* sprite : {marker->_infoSprite.get(), marker->_infoSpriteOverlay.get()}) {
        EXPECT_TRUE(sprite->enabled());
        EXPECT_TRUE(sprite->gameObject()->activeInHierarchy());
    }
    Seconds(0.6f);
    ASSERT_TRUE(TapOn(Part("Bottom/BottomParent/FriendsButton")));
    EXPECT_TRUE(Queued(UIScreens::TUTORIAL_FACEBOOK_POPUP));
    // Opening the guide also clears its flag, so the marker does not ask for it again.
    EXPECT_FALSE(OnboardingSave::shouldShowFacebookPopup());
}

TEST_F(FrontScreenTest, AMarkerTakesTheBadgesPlaceAndTheShopMarkerNeverShows) {
    CompleteTutorial();
    OnboardingSave::SetShouldShowMissionIntroPopup(true);
    Show();
    // The row and its markers wake with the intro.
    Seconds(1.2f);
    // On the missions button the marker is due, so the badge is off. The shop button has a marker
    // too, but there it is the badge that shows.
    EXPECT_FALSE(Part("Bottom/BottomParent/MissionsButton/Badge").activeSelf());
    EXPECT_TRUE(Part("Bottom/BottomParent/MissionsButton/InfoIcon").activeSelf());
    EXPECT_TRUE(Part("Bottom/BottomParent/ShopButton/Badge").activeSelf());
    EXPECT_FALSE(Part("Bottom/BottomParent/ShopButton/InfoIcon").activeSelf());
    ASSERT_TRUE(TapOn(Part("Bottom/BottomParent/MissionsButton")));
    EXPECT_TRUE(Queued(UIScreens::TUTORIAL_MISSION));
    // The tap on the marker queues the guide and stores that it was shown.
    EXPECT_TRUE(OnboardingSave::hasShownMissionIntroPopup());
}

TEST_F(FrontScreenTest, AButtonWithoutItsMarkerOpensItsDestinationAndReportsIt) {
    CompleteTutorial();
    Show();
    Seconds(1.2f);
    ASSERT_TRUE(TapOn(Part("Bottom/BottomParent/MeButton")));
    // The destination is held in a variable and not fixed to one screen, so the check and the
    // logged name below both read it.
    EXPECT_EQ(controller->GetTopScreenName(), UIScreens::meMenu_lastScreen);
    EXPECT_EQ(Count("FrontScreenButtonWithFooterClicked Screen Name=" + UIScreens::meMenu_lastScreen), 1);
}

TEST_F(FrontScreenTest, AMarkerWithoutATypeLogsEachTimeItIsEnabled) {
    engine::ScopedLogCapture logs;
    engine::GameObject* object = engine::GameObject::Create("Unset");
    // The object is inactive when the marker is added, so adding it does not count as enabling.
    // Switching it on, off and on again gives exactly two.
    object->SetActive(false);
    auto* marker = object->AddComponent<GuidelineButton>();
    object->SetActive(true);
    object->SetActive(false);
    object->SetActive(true);
    EXPECT_FALSE(marker->showIcon());
    int logged = 0;
    for (const engine::LogEntry& entry : logs->Entries())
        logged += entry.message.find("A guideline button wiggler is not set properly.") != std::string::npos;
    EXPECT_EQ(logged, 2);
}

} // namespace

namespace {

// The screen's frames start below the top bar; on a phone with bands at the top and
// the bottom they stop above the bottom band, the tap-to-play text moves up by it and,
// a frame on, the play area loses both bands' height.
TEST_F(FrontScreenTest, TheFramesClearTheTopBarAndTheSafeAreaShrinksThePlayArea) {
    for (const bool bands : {false, true}) {
        SCOPED_TRACE(bands ? "with bands" : "without bands");
        // The device kind is set before the phone with its bands is created and before the scene
        // is built, as both the safe area and the layout depend on it.
        engine::Application::SetFlavour(bands ? engine::DeviceFlavour::IOS : engine::DeviceFlavour::Android);
        std::optional<devicetest::NotchedPhone> phone;
        // The phone exists in the second pass alone. Keeping it in an optional lets both passes
        // share the code and ends it with the pass.
        if (bands) phone.emplace();
        CompleteTutorial();
        // The top bar's template has to be there before the showing, because the frames take their
        // upper edge from the height of the bar.
        engine::Resources::RegisterTemplate<TopBar>();
        FrontScreen& screen = Show();
        ASSERT_LT(TopBar::GetTopBarOffset(), 0) << "the bar's height sets it";
        ASSERT_EQ(Utilities::SafeArea::IsRestricted(), bands);
        const int32_t top = Utilities::SafeArea::OFFSET_TOP(), bottom = Utilities::SafeArea::OFFSET_BOTTOM();
        ASSERT_EQ(top > 0 && bottom > 0, bands);
        ASSERT_EQ(screen._widgetFrames.size(), 1u);
        const engine::ui::Widget& frame = *screen._widgetFrames[0].get();
        // The offset is negative, as the upper edge moves down from the top of the screen. At the
        // bottom the edge moves up by the band, or stays at 0 without one.
        EXPECT_FLOAT_EQ(frame.topAnchor.absolute, static_cast<float>(TopBar::GetTopBarOffset()));
        EXPECT_FLOAT_EQ(frame.bottomAnchor.absolute, bands ? static_cast<float>(bottom) : 0.0f);
        EXPECT_FLOAT_EQ(Part("TapToPlay").transform()->localPosition().y, -150.0f + (bands ? bottom : 0));
        // The play area takes its new height a frame later than the anchors, so it cannot be
        // checked straight after the showing.
        Frames(2);
        // The height is 260 without bands. With them both are taken off: bands of 40 and 30, for
        // example, would leave 190.
        EXPECT_EQ(Part("PlayArea").GetComponent<engine::ui::Widget>()->height(), 260 - (bands ? top + bottom : 0));
        TearDown();
        engine::Resources::UnregisterTemplate<TopBar>();
        SetUp();
    }
    // The last pass leaves the iOS setting behind, so it goes back to Android for whatever runs
    // next.
    engine::Application::SetFlavour(engine::DeviceFlavour::Android);
}

// A running promotion's button joins the offer column, but not while the welcome pack
// runs: then the pack's button shows and the promotion's stays hidden.
TEST_F(FrontScreenTest, ThePromotionButtonStaysHiddenWhileTheWelcomePackRuns) {
    constexpr const char* kButton = "Prefabs/Tests/PromotionButton";
    for (const bool welcomePack : {false, true}) {
        SCOPED_TRACE(welcomePack ? "welcome pack running" : "no welcome pack");
        // The shipped resources, with one promotion of the test's own that has a button.
        TempFolder resources;
        const std::string shipped = engine::Resources::Root();
        // The temporary folder links to everything that is shipped except the promotions, so the
        // one written below is the only one that can be found.
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.path().filename() != "Promotions")
                std::filesystem::create_directory_symlink(std::filesystem::absolute(entry.path()),
                                                          resources.path() / entry.path().filename());
        resources.Write(
            "Promotions/CharacterPromotion_Amsterdam.json",
            R"({"type": "CharacterPromotion", "_isEnabled": true, "_promotionId": "character_amsterdam",)"
            R"( "_characterIdStr": "amsterdamCharacter01", "_buttonPrefab": "Prefabs/Tests/PromotionButton"})");
        engine::Resources::SetRoot(resources.path().string());
        // The types have to be known before the promotions are loaded, as the file names its kind
        // by text.
        VARNOK::Orvane::Promotion::RegisterPromotionTypes();
        for (const auto& promotion :
             engine::Resources::LoadAll<VARNOK::Orvane::Promotion::PromotionDefinition>("Promotions")) {
            // The span from 2000 to 2100 makes the promotion run whatever the clock says.
            promotion->SetDynamicStartTime(DateTime(2000, 1, 1));
            promotion->SetDynamicExpireTime(DateTime(2100, 1, 1));
        }
        // A small button in place of the shipped one: an area that takes taps and an action that
        // queues a popup. It does not say which popup, so the screen has to fill that in from the
        // promotion.
        engine::Resources::RegisterTemplate(kButton, [](engine::GameObject& root) {
            auto* fill = root.AddComponent<engine::ui::Sprite>();
            fill->SetDimensions(48, 48);
            root.AddComponent<engine::ui::BoxCollider>()->FitToWidget(fill);
            root.AddComponent<UIButtonChangeScreen>()->screenChangeType =
                UIButtonChangeScreen::ScreenChangeType::QueuePopup;
        });
        // The manager is reset after the folder and the dates are in place, so that it does not go
        // on with a promotion chosen earlier.
        UI::Screens::PromotionManager::ResetForTests();
        CompleteTutorial();
        if (welcomePack) {
            UserSave::SetFirstInstalledVersion("1.89.0");
            UserSave::SetWelcomePackStartTime(Tessal::CDateTime::UtcNow() - TimeSpan::FromHours(1));
        }
        ASSERT_TRUE(UI::Screens::PromotionManager::Instance().IsCurrentPromotionActive());
        FrontScreen& screen = Show();
        Seconds(1.2f);
        ASSERT_EQ(UI::WelcomePackManager::IsWelcomePackActive(), welcomePack);
        engine::GameObject* promotion = screen.ButtonObject(Button::PromotionButton);
        ASSERT_NE(promotion, nullptr);
        // The button is made in both passes, and the welcome pack decides whether it is visible.
        // It is hidden and not missing, which is why the pointer is checked first.
        EXPECT_EQ(promotion->activeSelf(), !welcomePack);
        EXPECT_EQ(screen.ButtonObject(Button::WelcomePackButton)->activeSelf(), welcomePack);
        if (!welcomePack) {
            ASSERT_TRUE(TapOn(*promotion));
            Frame();
            EXPECT_TRUE(Queued("CharacterPromotionPopup")) << "the button opens the promotion's popup";
        }
        // The order matters: the scene goes first because it uses the template and the promotion.
        // The loaded resources are dropped before the folder is switched back, so that the shipped
        // ones are read afresh, and the manager is reset after that. The new scene then starts
        // from the shipped promotions.
        TearDown();
        engine::Resources::UnregisterTemplate(kButton);
        engine::Resources::UnloadAll();
        engine::Resources::SetRoot(shipped);
        UI::Screens::PromotionManager::ResetForTests();
        SetUp();
    }
}

// Every kind of promotion names its own offer popup, and the front screen's button opens
// it, those outside the popups change-screen buttons offer among them.
TEST_F(FrontScreenTest, APromotionsButtonOpensTheOfferPopupItsKindNames) {
    constexpr const char* kButton = "Prefabs/Tests/PromotionButton";
    struct Case {
        const char* asset; // a shipped promotion, given a button
        const char* popup;
    };
    const Case cases[] = {
        {"CharacterBoardPromotion_Amsterdam.json", "CharacterBoardPromotionPopup"},
        {"MultiBoardPromotion_Cities.json", "MultiBoardPromotionPopup"},
        {"TripleItemPromotion_Monaco.json", "TripleItemPromotionPopup"},
        {"CharacterPromotion_Amsterdam.json", "CharacterPromotionPopup"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset);
        TempFolder resources;
        const std::string shipped = engine::Resources::Root();
        for (const auto& entry : std::filesystem::directory_iterator(shipped))
            if (entry.path().filename() != "Promotions")
                std::filesystem::create_directory_symlink(std::filesystem::absolute(entry.path()),
                                                          resources.path() / entry.path().filename());
        std::ifstream in(std::filesystem::path(shipped) / "Promotions" / c.asset);
        std::string asset((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The field is inserted right after the first character, so the file has to begin with the
        // brace.
        ASSERT_EQ(asset.front(), '{');
        // A file that begins with {"type" becomes one that begins with {"_buttonPrefab":
        // "Prefabs/Tests/PromotionButton","type". The rest of the shipped promotion stays as it
        // is, its kind included.
        asset.insert(1, std::string(R"("_buttonPrefab": ")") + kButton + "\",");
        resources.Write(std::string("Promotions/") + c.asset, asset);
        engine::Resources::SetRoot(resources.path().string());
        VARNOK::Orvane::Promotion::RegisterPromotionTypes();
        for (const auto& promotion :
             engine::Resources::LoadAll<VARNOK::Orvane::Promotion::PromotionDefinition>("Promotions")) {
            promotion->SetDynamicStartTime(DateTime(2000, 1, 1));
            promotion->SetDynamicExpireTime(DateTime(2100, 1, 1));
        }
        engine::Resources::RegisterTemplate(kButton, [](engine::GameObject& root) {
            auto* fill = root.AddComponent<engine::ui::Sprite>();
            fill->SetDimensions(48, 48);
            root.AddComponent<engine::ui::BoxCollider>()->FitToWidget(fill);
            root.AddComponent<UIButtonChangeScreen>()->screenChangeType =
                UIButtonChangeScreen::ScreenChangeType::QueuePopup;
        });
        UI::Screens::PromotionManager::ResetForTests();
        CompleteTutorial();
        const auto current = UI::Screens::PromotionManager::Instance().TryGetCurrentPromotion();
        ASSERT_TRUE(current && UI::Screens::PromotionManager::Instance().IsCurrentPromotionActive());
        // The name is checked on the promotion before the screen is shown, so a wrong name is told
        // apart from a screen that does not open it.
        ASSERT_EQ(current->PopupId(), c.popup);
        FrontScreen& screen = Show();
        Seconds(1.2f);
        engine::GameObject* promotion = screen.ButtonObject(Button::PromotionButton);
        // The screen makes no button for a popup it does not accept, so a null here means that the
        // promotion's kind was refused.
        ASSERT_NE(promotion, nullptr) << "the front screen refused the promotion's popup";
        ASSERT_TRUE(promotion->activeSelf());
        ASSERT_TRUE(TapOn(*promotion));
        Frame();
        EXPECT_TRUE(Queued(c.popup)) << "the button opens the promotion's popup";
        // The scene goes before the template and the loaded promotion it uses, and the shipped
        // folder is back before the manager is reset and the next scene is set up.
        TearDown();
        engine::Resources::UnregisterTemplate(kButton);
        engine::Resources::UnloadAll();
        engine::Resources::SetRoot(shipped);
        UI::Screens::PromotionManager::ResetForTests();
        SetUp();
    }
}

// With the keys video due the flash waits 0.6 s after the button's slide, then the
// overlay flashes; the flash ends with the overlay hidden and the idle animation
// playing, as every later showing of the button starts it.
TEST_F(FrontScreenTest, TheQuickVideoOverlayFlashesAfterTheWaitAndHandsOverToTheIdleAnimation) {
    CompleteTutorial();
    ads.videoCached = true;
    ads.videoForKeys = true;
    FrontScreen& screen = Show();
    // Runs until the button has landed, so that the 0.6 s wait is measured from the landing and
    // not from the showing. The limit of 120 frames keeps a button that does not land from hanging
    // the test.
    for (int frame = 0; frame < 120 && !screen.HasCompletedAnimation(Button::QuickVideoButton); ++frame)
        Frame();
    ASSERT_TRUE(screen.HasCompletedAnimation(Button::QuickVideoButton));
    engine::GameObject& overlay = Part("TopRight/QuickVideoButton/FlashOverlay");
    auto* animation = Part("TopRight/QuickVideoButton").GetComponent<engine::Animation>();
    // The wait of 0.6 s lies between the two checks at 0.5 s and 0.7 s. The idle animation must
    // stay off until the flash is over, as the two would move the same button.
    Seconds(0.5f);
    EXPECT_FALSE(overlay.activeSelf()) << "still waiting";
    Seconds(0.2f);
    EXPECT_TRUE(overlay.activeSelf());
    EXPECT_FALSE(animation->isPlaying()) << "the flash, not the idle animation";
    for (int frame = 0; frame < 120 && screen.videoButtonIsFlashing(); ++frame)
        Frame();
    ASSERT_FALSE(screen.videoButtonIsFlashing());
    EXPECT_FALSE(overlay.activeSelf());
    // The overlay is left transparent as well as hidden, so that it does not appear white for a
    // moment the next time it is switched on.
    EXPECT_EQ(overlay.GetComponent<engine::ui::Widget>()->alpha(), 0.0f);
    EXPECT_TRUE(animation->isPlaying());
}

// The tour row spans the width between the columns; its right edge keeps 106 units
// clear of the screen's right edge for the offer column.
TEST_F(FrontScreenTest, TheTourRowEndsClearOfTheOfferColumn) {
    CompleteTutorial();
    ads.videoCached = true;
    FrontScreen& screen = Show();
    Seconds(1.0f);
    const engine::ui::Widget* row = screen._myTourContainer.get();
    ASSERT_NE(row, nullptr);
    EXPECT_FLOAT_EQ(row->rightAnchor.absolute, FrontScreen::MY_TOUR_WIDE_RIGHT_OFFSET);
    const engine::Rect rect = engine::ui::Query::ScreenRect(*row->gameObject());
    // The root's scale, read off the row's own height.
    const float unitsPerPixel = static_cast<float>(row->height()) / rect.height;
    EXPECT_NEAR((static_cast<float>(engine::Screen::width()) - (rect.x + rect.width)) * unitsPerPixel, 106.0f, 1.0f);
    // The offer column's buttons lie beyond it.
    const engine::Rect video = engine::ui::Query::ScreenRect(Part("TopRight/QuickVideoButton"));
    // The anchor alone does not prove that the two stay apart, so the places on the screen are
    // compared too: the video button has to begin at or after the row's right edge.
    EXPECT_GE(video.x, rect.x + rect.width);
}

// The menu's event button carries the badge and the countdown of the running event:
// the badge until the event's popup is opened, the time left in its label.
TEST_F(FrontScreenTest, TheEventButtonShowsTheBadgeUntilThePopupOpensAndCountsDown) {
    settingstest::MapSettings events;
    OnlineSettingsLookup::Install(&events);
    const int64_t now = (Tessal::CDateTime::UtcNow().Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
    // The event began a minute ago and ends in three hours, so it is running and stays so during
    // the minute the test lets pass.
    events.values = {{"event_id", "7"},
                     {"event_type", "SuperMysteryBox"},
                     {"event_start", std::to_string(now - 60)},
                     {"event_end", std::to_string(now + 3 * 3600)},
                     {"event_value", ""}};
    // The controller is reset after the settings are filled in, so that it finds this event and
    // not the state of an earlier test.
    OvEventsManagerController::ResetForTests();
    CompleteTutorial();
    ASSERT_NE(OvEventsManagerController::instance().GetActiveEventManager(OvEventType::None), nullptr);
    // The badge depends on the kind of event seen last. Another kind is stored, so the running one
    // counts as new.
    UserSave::SetLastEventTypeShown(OvEventType::CharacterDay);
    Show();
    Seconds(2.0f);
    engine::GameObject& button = Part("TopLeft/EventsButton");
    ASSERT_TRUE(button.activeInHierarchy());
    EXPECT_TRUE(Part("TopLeft/EventsButton/Badge").activeSelf()) << "another kind of event was seen last";
    auto* timer = Part("TopLeft/EventsButton/Timer").GetComponent<engine::ui::Label>();
    ASSERT_NE(timer, nullptr);
    const std::string shown = timer->text();
    EXPECT_FALSE(shown.empty());
    // The label may show nothing finer than minutes, so a little more than a minute has to go by
    // before its text is sure to change.
    Seconds(61.0f);
    EXPECT_NE(timer->text(), shown) << "a minute later";

    ASSERT_TRUE(TapOn(button));
    Seconds(0.5f);
    EXPECT_EQ(controller->GetCurrentPopupName(), "EventsPopup");
    EXPECT_FALSE(Part("TopLeft/EventsButton/Badge").activeSelf());
    // Opening the popup stores the running kind as the one last seen, and that is what takes the
    // badge away.
    EXPECT_EQ(UserSave::lastEventTypeShown(), OvEventType::SuperMysteryBox);

    controller->CloseAllPopups();
    Frame();
    // The controller is reset before the settings it reads from are removed, as they are local to
    // this test.
    OvEventsManagerController::ResetForTests();
    OnlineSettingsLookup::Remove(&events);
}

} // namespace

TEST_F(FrontScreenTest, TheHighScoreShowsUnderItsCaptionAndFollowsANewOne) {
    CompleteTutorial();
    PlayerSave::SetHighScore(7);
    Show();
    Frame();
    const auto* value = Part("HighScore/Value").GetComponent<engine::ui::Label>();
    const auto* caption = Part("HighScore/Title").GetComponent<engine::ui::Label>();
    ASSERT_NE(value, nullptr);
    ASSERT_NE(caption, nullptr);
    EXPECT_TRUE(value->gameObject()->activeInHierarchy());
    // Short scores are filled up with zeros to four digits. Longer ones are shown whole, as the
    // six digits below are.
    EXPECT_EQ(value->text(), "0007");
    EXPECT_EQ(caption->text(), Strings::Get("FRONT_UI_SCORE_TITLE").value_or("FRONT_UI_SCORE_TITLE"));
    PlayerSave::SetHighScore(123456);
    // No frame passes after the score is stored, so the label follows the change itself and not
    // the next showing.
    EXPECT_EQ(value->text(), "123456");
}

// What a tap on the screen's play area reaches is the run's start button.
TEST_F(FrontScreenTest, ThePlayTapReachesTheRunsStartButton) {
    AnswerAgeGate();
    OnboardingSave::SetIsTutorialCompleted(true);
    Show();
    Seconds(1.2f);
    const engine::Vector2 centre = engine::ui::Query::ScreenCenter(Part("PlayArea"));
    const engine::GameObject* reached = engine::ui::Query::HitTest(centre.x, centre.y).object;
    ASSERT_NE(reached, nullptr);
    // The start button's component has to be on the very object the tap reaches; one on a parent
    // would not be found by this check.
    EXPECT_NE(reached->GetComponent<UIStartGameButton>(), nullptr);
}

namespace {

// A special event of one kind, running for the whole test.
class FrontEvent : public ILiveEvents, public ILiveEvents::IActiveEvent {
public:
    OvEventType GetEventType() const override { return type; }
    std::optional<Characters::CharacterId> GetCharacterValue() const override { return std::nullopt; }
    std::optional<Info::Boards::BoardId> GetBoardValue() const override { return std::nullopt; }
    std::vector<Characters::CharacterId> GetCharacterList() const override { return {}; }
    // None as the wanted kind means whichever event is running. With a character day running, a
    // request for None or for a character day gives this object and one for another kind gives
    // null. When the fake's own type is None there is no event at all.
    const ILiveEvents::IActiveEvent* GetActiveEventManager(OvEventType desired) const override {
        if (type == OvEventType::None) return nullptr;
        return desired == OvEventType::None || desired == type ? this : nullptr;
    }
    bool IsBoardAwardedInCurrentPeriod(Info::Boards::BoardId) const override { return false; }
    OvEventType type = OvEventType::None;
};

} // namespace

// The me button tells of a running character or board event with its sticker, which
// takes the place of its count of new items, and the count points at the sticker.
TEST_F(FrontScreenTest, TheMeButtonsStickerTellsOfARunningEventInThePlaceOfItsCount) {
    AnswerAgeGate();
    FrontEvent events;
    LiveEvents::Install(&events);
    Show();
    engine::GameObject& me = Part("Bottom/BottomParent/MeButton");
    // The search includes inactive objects, because the sticker and the count take turns and one
    // of them may be off at this point.
    auto* sticker = me.GetComponentInChildren<BreadCrumbHelper>(true);
    auto* count = me.GetComponentInChildren<MeButtonNotificationHelper>(true);
    ASSERT_NE(sticker, nullptr);
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->breadCrumbHelper.get(), sticker);
    struct Case {
        OvEventType event;
        BreadCrumbHelper::BreadCrumbStates state;
    };
    // The row without an event comes last on purpose: the sticker is still showing the one before
    // and has to go away, and the count has to come back.
    const Case cases[] = {
        {OvEventType::ExpiredLimitedCharacter, BreadCrumbHelper::BreadCrumbStates::expiredLimitedCharacter},
        {OvEventType::SpecialPowerBoard, BreadCrumbHelper::BreadCrumbStates::boardEventActive},
        {OvEventType::CharacterDay, BreadCrumbHelper::BreadCrumbStates::characterDay},
        {OvEventType::None, BreadCrumbHelper::BreadCrumbStates::inactive},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.event));
        events.type = c.event;
        // The sticker takes up the new event when the screen is shown again, so a change of the
        // fake's type alone is not enough.
        ShowAgain();
        const bool shown = c.state != BreadCrumbHelper::BreadCrumbStates::inactive;
        EXPECT_EQ(sticker->currentState(), c.state);
        EXPECT_EQ(sticker->_sticker->enabled(), shown);
        EXPECT_EQ(sticker->_eventIcon->enabled(), shown);
        EXPECT_EQ(count->gameObject()->activeSelf(), !shown) << "the count gives way to the sticker";
    }
    LiveEvents::Remove(&events);
}

// Back on the front screen, the shop button's badge tells of a running three-item
// promotion the player has not looked at since it began; it stays hidden once the
// promotion was seen, and without one.
TEST_F(FrontScreenTest, TheShopsBadgeTellsOfAThreeItemPromotionNotSeenSinceItBegan) {
    using namespace VARNOK::Orvane::Promotion;
    struct Case {
        const char* name;
        bool running;
        bool seenSinceStart;
        bool badge;
    };
    const Case cases[] = {
        {"running, not seen", true, false, true},
        {"running, seen since it began", true, true, false},
        {"none running", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RegisterPromotionTypes();
        // All shipped promotions are switched off first, or another one could be running in the
        // rows that expect none. The three-item promotion is among them, so its own flag is set
        // after the loop.
        for (const auto& promotion : engine::Resources::LoadAll<PromotionDefinition>("Promotions"))
            promotion->SetIsEnabled(false);
        auto triple = std::dynamic_pointer_cast<TripleItemPromotion>(
            engine::Resources::LoadAsset("Promotions/TripleItemPromotion_Monaco"));
        ASSERT_TRUE(triple);
        triple->SetIsEnabled(c.running);
        triple->SetDynamicStartTime(DateTime(2000, 1, 1));
        triple->SetDynamicExpireTime(DateTime(2100, 1, 1));
        UI::Screens::PromotionManager::ResetForTests();
        CompleteTutorial();
        // An hour after the start counts as seen since it began. The other date, in 1999, lies
        // before the start in 2000, so a look from before the promotion does not count.
        UserSave::SetMultistagePromotionLastShown(
            c.seenSinceStart ? triple->GetFixedStartTime() + TimeSpan::FromHours(1) : DateTime(1999, 1, 1));
        Show();
        ShowAgain(); // back on the front screen from another
        auto* badge = Part("Bottom/BottomParent/ShopButton").GetComponent<ShouldShowBreadcrumb>();
        ASSERT_NE(badge, nullptr);
        ASSERT_NE(badge->_breadcrumb.get(), nullptr);
        // With the promotion off the date is the old one as well, so the hidden badge in that row
        // is due to there being no promotion and not to its having been seen.
        EXPECT_EQ(badge->_breadcrumb->activeSelf(), c.badge);
        TearDown();
        SetUp();
    }
}
