// The challenges screen over the started screen controller, its pages opened by
// taps on the footer tabs through the hit test, real time stepped at time scale 0.
#include "ui/rewards/challenges/ChallengesTestSupport.h"

#include "engine/resources/Resources.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "events/hunt/PrizeIconPrefabData.h"
#include "events/hunt/WeeklyHuntData.h"
#include "events/hunt/WeeklyHuntManager.h"
#include "events/wordhunt/WordHuntManager.h"
#include "foundation/utilities/time/CDateTime.h"
#include "game/hooks/OnboardingTracking.h"
#include "storage/save/services/EventsSave.h"
#include "ui/framework/colors/ColorData.h"
#include "ui/framework/colors/GlobalColorsGenerated.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/timers/TimeSpinner.h"
#include "ui/framework/timers/TimerHelper.h"
#include "ui/menus/badges/BreadcrumbBadge.h"
#include "ui/menus/footer/FooterButton.h"
#include "ui/menus/models/UIModelController.h"
#include "ui/rewards/challenges/ChallengesScreen.h"
#include "ui/rewards/challenges/RewardSwing.h"
#include "ui/rewards/challenges/WeeklyHuntPage.h"
#include "ui/rewards/challenges/daily/DailyChallengeDays.h"
#include "ui/rewards/challenges/daily/DailyChallengePage.h"
#include "ui/rewards/challenges/missions/MissionsPage.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using UI::Screens::ChallengesScreen;
// Indices of the footer tabs and of their pages, which share one numbering.
constexpr int32_t kDaily = 0;
constexpr int32_t kMissions = 1;

// Copies each name out of the string_view, so the record stays valid after the logging call has
// returned.
class ScreenFlow : public IOnboardingTracking {
public:
    void EnableOnboardingTracking(ScreenType) override {}
    void LogScreenFlow(std::string_view screenName) override { screens.emplace_back(screenName); }
    std::vector<std::string> screens;
};

class ChallengesScreenTest : public ChallengesTest {
protected:
    // The page index and the word hunt manager hold static state, so both are reset before the
    // controller exists and again in TearDown; otherwise a test would open on the page the one
    // before it had left.
    void SetUp() override {
        ChallengesTest::SetUp();
        OnboardingTracking::Install(&flow);
        engine::Resources::RegisterTemplate<ChallengesScreen>();
        // The real screen class is registered as a template here, with its full resource path
        // noted beside the ones from RegisterScreen and RegisterPopup.
        registered.push_back(std::string(UIScreenController::SCREEN_RESOURCE_PATH) +
                             std::string(UIScreens::CHALLENGES_SCREEN));
        RegisterScreen(std::string(UIScreens::FRONT_SCREEN));
        RegisterPopup(std::string(UIScreens::CELEBRATION_POPUP));
        WordHuntManager::ResetForTests();
        ChallengesScreen::SetPageIndex(0);
        Controller();
    }
    void TearDown() override {
        OnboardingTracking::Remove(&flow);
        WordHuntManager::ResetForTests();
        ChallengesScreen::SetPageIndex(0);
        ChallengesTest::TearDown();
    }
    // Pushes the screen and runs one frame. The page that opens is the one in the static page
    // index, so a test picks its page with SetPageIndex() before this call. Calling it again after
    // leaving opens the screen anew.
    ChallengesScreen& Open() {
        controller->PushScreen(UIScreens::CHALLENGES_SCREEN);
        Frame();
        auto* screen = static_cast<ChallengesScreen*>(controller->GetScreenFromCache(UIScreens::CHALLENGES_SCREEN));
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    // False means either that there is no such tab or that the tap did not go through. Tests wrap
    // it in ASSERT_TRUE, since what follows depends on the page change.
    bool TapTab(const ChallengesScreen& screen, int32_t index) {
        FooterButton* tab = screen.footerButton(index);
        return tab && TapButton(tab->gameObject());
    }
    // The menus' 3D model controller with the reward pages' anchors.
    void WithModels() {
        // Has to run before a page that shows a 3D model is opened, because the models are hung
        // under these anchors.
        models = engine::GameObject::Create("Models")->AddComponent<Menus::UIModelController>();
        // The pairs hold pointers to the controller's own anchor members, so the loop assigns the
        // new objects straight into the controller.
        for (auto [anchor, name] : {std::pair{&models->WeeklyHuntRewardAnchor, "WeeklyHuntRewardAnchor"},
                                    std::pair{&models->HuntPrizeAnchor, "HuntPrizeAnchor"},
                                    std::pair{&models->DailyChallengeRewardAnchor, "DailyChallengeRewardAnchor"}})
            *anchor = engine::GameObject::Create(name);
        // Stands for the menu character; the page only asks for it in its model screen.
        models->ModelPrefab = engine::GameObject::CreateAsset("MenuCharacter");
        templates.push_back(models->ModelPrefab.get());
    }
    // The turn about the vertical axis, in (-180, 180].
    static float Yaw(const engine::GameObject& model) {
        // Brings the angle into one range so two readings can be subtracted: 335 becomes -25, and
        // a swing through 0 gives a small difference instead of a jump of nearly 360.
        float yaw = model.transform()->eulerAngles().y;
        while (yaw > 180.0f)
            yaw -= 360.0f;
        while (yaw <= -180.0f)
            yaw += 360.0f;
        return yaw;
    }
    static bool Shown(const ChallengesScreen& screen, int32_t index) {
        // Pages are made on first opening, so a null page is an ordinary case and counts as not
        // shown.
        const Page* page = screen.page(index);
        return page && page->gameObject()->activeSelf();
    }
    // Valid only after the missions page has been opened; before that the page pointer is null.
    MissionsPage& Missions(const ChallengesScreen& screen) const {
        return *static_cast<MissionsPage*>(screen.page(kMissions));
    }

    ScreenFlow flow;
    Menus::UIModelController* models = nullptr;
};

} // namespace

TEST_F(ChallengesScreenTest, AnIndexThatNamesNoPageOpensTheFirstPage) {
    // One below the range, the first past the weekly page at 2, and one well past it.
    for (int32_t index : {-1, 3, 7}) {
        ChallengesScreen::SetPageIndex(index);
        ChallengesScreen& screen = Open();
        EXPECT_EQ(ChallengesScreen::GetPageIndex(), 0) << index;
        EXPECT_TRUE(Shown(screen, kDaily)) << index;
        // Leaves the screen, so the next round's Open() is a real opening that has to judge the
        // new index again.
        controller->PushScreen(UIScreens::FRONT_SCREEN);
        Frame();
    }
}

TEST_F(ChallengesScreenTest, OnlyPagesOpenedBeforeAreMadeAndHidden) {
    ChallengesScreen::SetPageIndex(kMissions);
    ChallengesScreen& screen = Open();
    EXPECT_EQ(screen.page(kDaily), nullptr) << "never opened, never made";
    EXPECT_TRUE(Shown(screen, kMissions));
    ASSERT_TRUE(TapTab(screen, kDaily));
    EXPECT_TRUE(Shown(screen, kDaily));
    EXPECT_FALSE(Shown(screen, kMissions));
    EXPECT_TRUE(screen.footerButton(kMissions)->_collider->enabled());
    // The tab is disabled through its collider, so the hit test itself passes over it.
    EXPECT_FALSE(screen.footerButton(kDaily)->_collider->enabled()) << "the selected tab takes no tap";
}

TEST_F(ChallengesScreenTest, OnlyTheTabsLogTheFooterClickAndEveryOpeningTheScreenFlow) {
    ChallengesScreen& screen = Open();
    // Opening the screen shows a page too, but no footer click may be logged for it.
    EXPECT_EQ(Logged("FooterButtonClicked"), 0);
    ASSERT_TRUE(TapTab(screen, kMissions));
    EXPECT_EQ(Logged("FooterButtonClicked button_name=Missions"), 1);
    ASSERT_TRUE(TapTab(screen, kDaily));
    EXPECT_EQ(Logged("FooterButtonClicked button_name=Word hunt"), 1);
    // The screen is logged once and then a page for each opening, the first page included: one
    // name for the screen and three for the pages.
    EXPECT_EQ(flow.screens, (std::vector<std::string>{"ChallengesScreen", "DailyChallengePage", "MissionsPage",
                                                      "DailyChallengePage"}));
}

TEST_F(ChallengesScreenTest, TheMissionsTabCarriesTheNewSetBadgeUntilThePageIsSeen) {
    ChallengesScreen& screen = Open();
    Frame();
    // The badge belongs to the tab and not to the page, so the same pointer can be checked before
    // and after the page change.
    BreadcrumbBadge* badge = screen.footerButton(kMissions)->_breadcrumb.get();
    ASSERT_NE(badge, nullptr) << "every tab carries its news badge";
    EXPECT_TRUE(badge->gameObject()->activeInHierarchy());
    EXPECT_TRUE(badge->_normalBackground->enabled()) << "a fresh save has an unseen mission set";
    EXPECT_TRUE(badge->_exclamationMark->enabled());
    // The news is shown as a mark, not as a count, so the number has to stay off.
    EXPECT_FALSE(badge->_number->enabled());

    ASSERT_TRUE(TapTab(screen, kMissions));
    Frame();
    EXPECT_FALSE(badge->_normalBackground->enabled()) << "the missions page marks the set seen";
    EXPECT_FALSE(badge->_exclamationMark->enabled());
}

TEST_F(ChallengesScreenTest, TheMenuButtonGoesToTheFrontAndKeepsThePage) {
    ChallengesScreen::SetPageIndex(kMissions);
    ChallengesScreen& screen = Open();
    engine::GameObject* menu = nullptr;
    // More than one object can carry this name, for instance on another screen, so an active one
    // is picked.
    for (engine::GameObject* o : engine::ui::Query::FindByName("Menu Button"))
        if (o->activeInHierarchy()) menu = o;
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(TapButton(menu));
    EXPECT_EQ(controller->GetTopScreenName(), UIScreens::FRONT_SCREEN);
    // Going to the front must not touch the static page index, since reopening reads it.
    EXPECT_EQ(ChallengesScreen::GetPageIndex(), kMissions);
    Open();
    EXPECT_TRUE(Shown(screen, kMissions)) << "reopened on the page selected last";
}

TEST_F(ChallengesScreenTest, TheMissionsPageHoldsTheCelebrationBack) {
    ChallengesScreen& screen = Open();
    // The block follows the page on show, not the screen: it is off on the daily page, on with the
    // missions page and off again after going back.
    EXPECT_FALSE(controller->IsCelebrationPopupBlocked());
    ASSERT_TRUE(TapTab(screen, kMissions));
    EXPECT_TRUE(screen.BlocksCelebrationPopup());
    EXPECT_TRUE(controller->IsCelebrationPopupBlocked());
    ASSERT_TRUE(TapTab(screen, kDaily));
    EXPECT_FALSE(controller->IsCelebrationPopupBlocked());
}

TEST_F(ChallengesScreenTest, CellsShareThePageBelowTheHeader) {
    struct Case {
        float page;
        int32_t padding;
        float top;
        // (page - 2 x padding - top) / 3, rounded up: (500 - 20 - 140) / 3 = 113.3 gives 114, and
        // 301 / 3 gives 101. Nothing is clamped: a page smaller than its header, (100 - 20 - 140)
        // / 3, gives -20.
        int32_t height;
    } cases[] = {{500, 10, 140, 114}, {500, 0, 140, 120}, {301, 0, 0, 101}, {100, 10, 140, -20}};
    for (const Case& c : cases)
        EXPECT_EQ(MissionsPage::CalculateCellHeight(c.page, c.padding, c.top), c.height) << c.page;
    ChallengesScreen::SetPageIndex(kMissions);
    ChallengesScreen& screen = Open();
    EXPECT_EQ(Missions(screen).cellHeight(), 94) << "(400 - 2 x 10 - 100) / 3, rounded up";
    ASSERT_EQ(Missions(screen).currentCells().size(), 3u);
    EXPECT_EQ(Missions(screen).currentCells()[0]->payload().source, MissionCellPayload::Source::ChallengesScreen);
}

TEST_F(ChallengesScreenTest, TheMultiplierNeverPassesThirty) {
    // The page text is the value capped at 30; the step text is the value plus one under the same
    // cap, so 29 steps to x30 and 30 stays there.
    struct Case {
        int32_t value;
        const char* page;
        const char* step;
    } cases[] = {{1, "x1", "x2"}, {28, "x28", "x29"}, {29, "x29", "x30"}, {30, "x30", "x30"}, {45, "x30", "x30"}};
    for (const Case& c : cases) {
        EXPECT_EQ(MissionsPage::MultiplierText(c.value), c.page) << c.value;
        EXPECT_EQ(PageTop::MultiplierStepText(c.value), c.step) << c.value;
    }
    // A saved count beyond the cap shows that the limit holds on the real page too, and not just
    // in the text function.
    PlayerSave::SetMissionSetCompletedCount(31);
    ChallengesScreen::SetPageIndex(kMissions);
    ChallengesScreen& screen = Open();
    EXPECT_EQ(Missions(screen).top()->_multiplierText->text(), "x30");
}

TEST_F(ChallengesScreenTest, TheSetsLastMissionBouncesRaisesTheMultiplierAndSlidesTheNewSetIn) {
    // With two of the three missions done, skipping the third completes the set, which starts the
    // whole sequence.
    CompleteSlot(0);
    CompleteSlot(1);
    // Enough coins that the price of the skip cannot be what stops the sequence.
    InventorySave::SetCoins(1000000);
    ChallengesScreen::SetPageIndex(kMissions);
    ChallengesScreen& screen = Open();
    MissionsPage& page = Missions(screen);
    // A copy of the references, kept to watch the old cells: a reference reads null once its
    // object is destroyed, which the loop near the end checks.
    const std::vector<engine::Ref<MissionCell>> old = page.currentCells();
    ASSERT_TRUE(TapButton(old[2]->_skipWithKeysButton));
    Seconds(1.85f);
    EXPECT_TRUE(page.missionCompleteAnimationInProgress());
    EXPECT_EQ(page.missionSetProgress()->CompletedDots(), 3);
    const float bounce = page.missionSetProgress()->GetBounceDuration();
    // The waits are built from the page's own durations, so they follow when those are tuned. This
    // one ends 0.02 s after two bounces and the scale effect, when the multiplier has just
    // changed.
    Seconds(2.0f * bounce + page.top()->_iconScaleEffectDuration + 0.02f);
    EXPECT_NE(page.top()->blinkImage(), nullptr) << "the multiplier steps up inside the storyline";
    EXPECT_EQ(page.top()->_multiplierText->text(), "x2");
    // The scale effect was already waited for, so it is taken off. Together the two waits end 0.12
    // s after the multiplier animation, which leaves the new cells made but still sliding.
    Seconds(page.top()->GetMultiplierAnimationDuration() - page.top()->_iconScaleEffectDuration + 0.1f);
    ASSERT_EQ(page.currentCells().size(), 3u);
    EXPECT_NE(page.currentCells()[0].get(), old[0].get());
    // The last new cell is still left of its place, so the slide really is under way at this
    // moment.
    EXPECT_LT(page.currentCells()[2]->transform()->localPosition().x, 0.0f);
    Seconds(page.GetTotalMissionCellAnimationTime());
    for (size_t slot = 0; slot < 3; ++slot) {
        // Compared exactly, not within a tolerance: the slide must end on 0 itself and leave no
        // remainder.
        EXPECT_EQ(page.currentCells()[slot]->transform()->localPosition().x, 0.0f) << slot;
        EXPECT_EQ(old[slot].get(), nullptr) << slot;
    }
    EXPECT_FALSE(page.missionCompleteAnimationInProgress());
    EXPECT_EQ(page.missionSetProgress()->CompletedDots(), 0);
    EXPECT_FALSE(controller->IsPopupInQueue(UIScreens::CELEBRATION_POPUP)) << "no set reward in the storyline";
}

TEST_F(ChallengesScreenTest, LeavingThePageMidSequencePastTheStorylineQueuesTheCelebrationNextFrame) {
    // The number of storyline sets. The set and the completed count are both put beyond it,
    // because a finished set brings a celebration only past the storyline.
    const int32_t basic = MissionsManager::GetNumberOfBasicMission();
    PlayerSave::SetCurrentMissionSet(-1);
    MissionsManager::Instance().SetCurrentMissionSet(basic + 2);
    PlayerSave::SetMissionSetCompletedCount(basic + 3);
    CompleteSlot(0);
    CompleteSlot(1);
    InventorySave::SetCoins(1000000);
    ChallengesScreen::SetPageIndex(kMissions);
    ChallengesScreen& screen = Open();
    EXPECT_TRUE(Missions(screen).missionSetProgress()->_mysteryBoxIcon->activeSelf()) << "past the storyline";
    ASSERT_TRUE(TapButton(Missions(screen).currentCells()[2]->_skipWithKeysButton));
    Seconds(1.85f);
    // These two lines fix the starting point: the sequence still runs and the celebration is still
    // held, so what follows can be put down to leaving the page.
    ASSERT_TRUE(Missions(screen).missionCompleteAnimationInProgress());
    ASSERT_FALSE(controller->IsPopupInQueue(UIScreens::CELEBRATION_POPUP)) << "held while the page plays";
    ASSERT_TRUE(TapTab(screen, kDaily));
    Frame();
    // After one frame the celebration may be waiting or may already have become the current popup,
    // so either is accepted.
    EXPECT_TRUE(controller->IsPopupInQueue(UIScreens::CELEBRATION_POPUP) ||
                controller->GetCurrentPopupName() == UIScreens::CELEBRATION_POPUP);
}

TEST_F(ChallengesScreenTest, LeavingThePageAtRestQueuesNothing) {
    // Past the storyline as well, so the one difference from the test before is that no sequence
    // was cut short.
    PlayerSave::SetMissionSetCompletedCount(MissionsManager::GetNumberOfBasicMission() + 5);
    ChallengesScreen::SetPageIndex(kMissions);
    ChallengesScreen& screen = Open();
    ASSERT_TRUE(TapTab(screen, kDaily));
    Frames(3);
    EXPECT_FALSE(controller->IsPopupInQueue(UIScreens::CELEBRATION_POPUP));
}

TEST_F(ChallengesScreenTest, TheDailyTrackShowsTheStreak) {
    struct Case {
        // Today's cell is inRow when today is still open and inRow - 1 when it is done, held at
        // the fifth: 2 done gives index 1, 4 open gives index 4, and 9 done would be 8 but stays
        // at 4.
        int32_t inRow;
        bool todayDone;
        const char* labels; // day captions of the four regular cells and the final one
        // As many marks as days in a row, at most five, so 9 looks the same as 5.
        const char* checks; // x: check mark shown
        // In these rows a divider is missing on today's cell and on the fourth cell, which is the
        // last before the final one. With today at index 1 that leaves "x-x-".
        const char* dividers;
        const char* active; // x: today's background
    } cases[] = {
        {0, false, "Today|Day 2|Day 3|Day 4|Day 5", "-----", "-xx--", "x----"},
        {2, true, "Day 1|Today|Day 3|Day 4|Day 5", "xx---", "x-x--", "-x---"},
        {4, false, "Day 1|Day 2|Day 3|Day 4|Today", "xxxx-", "xxx--", "-----"},
        {5, true, "Day 1|Day 2|Day 3|Day 4|Today", "xxxxx", "xxx--", "-----"},
        {9, true, "Day 1|Day 2|Day 3|Day 4|Today", "xxxxx", "xxx--", "-----"},
    };
    ChallengesScreen& screen = Open();
    auto& page = *static_cast<DailyChallengePage*>(screen.page(kDaily));
    ASSERT_EQ(page.regularDays().size(), 4u);
    for (const Case& c : cases) {
        const DateTime expiry(2026, 6, 10, 23, 0, 0, DateTimeKind::Utc);
        EventsSave::SetWordHuntExpireTime(expiry);
        EventsSave::SetWordHuntWordsInRow(c.inRow);
        // Today counts as done when the last payout fell on the expiry's own day of the year, and
        // as open when it fell the day before.
        EventsSave::SetWordHuntLastPayoutDayOfYear(expiry.DayOfYear() - (c.todayDone ? 0 : 1));
        // The daily page reads the save when it is shown, so it has to be left and opened again
        // for each row to take effect.
        ASSERT_TRUE(TapTab(screen, kMissions));
        ASSERT_TRUE(TapTab(screen, kDaily));
        std::string labels, checks, dividers, active;
        for (const auto& day : page.regularDays()) {
            labels += day->_dayLabel->text() + "|";
            checks += day->_checkMark->gameObject()->activeSelf() ? 'x' : '-';
            dividers += day->_divider->gameObject()->activeSelf() ? 'x' : '-';
            active += day->_backgroundActive->gameObject()->activeSelf() ? 'x' : '-';
        }
        FinalDayHelper& last = *page.finalDay();
        labels += last._dayLabel->text();
        checks += last._checkMark->gameObject()->activeSelf() ? 'x' : '-';
        // The final cell is not asked for a divider or an active background. The dashes only keep
        // the strings five characters long, one for each day.
        dividers += '-';
        active += '-';
        EXPECT_EQ(labels, c.labels) << c.inRow;
        EXPECT_EQ(checks, c.checks) << c.inRow;
        EXPECT_EQ(dividers, c.dividers) << c.inRow;
        EXPECT_EQ(active, c.active) << c.inRow;
    }
}

TEST_F(ChallengesScreenTest, EachDaysRewardTextSitsCentredWithItsCoinIconOnlyForCoins) {
    struct Case {
        const char* label;
        bool coin;
    } cases[] = {{"Mystery box", false}, {"Mystery box", false}, {"1050", true}, {"1500", true}};
    ChallengesScreen& screen = Open();
    auto& page = *static_cast<DailyChallengePage*>(screen.page(kDaily));
    ASSERT_EQ(page.regularDays().size(), 4u);
    // The left and right edges of what a row shows, in the row's space.
    const auto left = [](const engine::ui::Widget& w) {
        // A position is the middle of the widget, so an edge lies half a width away from it.
        return w.transform()->localPosition().x - static_cast<float>(w.width()) / 2.0f;
    };
    const auto right = [](const engine::ui::Widget& w) {
        return w.transform()->localPosition().x + static_cast<float>(w.width()) / 2.0f;
    };
    for (size_t i = 0; i < 4; ++i) {
        const RegularDayHelper& day = *page.regularDays()[i];
        const engine::ui::Label& label = *day._rewardLabel;
        const engine::ui::Sprite& coin = *day._rewardCoinIcon;
        EXPECT_EQ(label.text(), cases[i].label) << i;
        EXPECT_EQ(coin.gameObject()->activeSelf(), cases[i].coin) << i;
        // The row begins at the coin when there is one and at the label otherwise.
        const float from = cases[i].coin ? left(coin) : left(label);
        // Edges that lie equally far from 0 add up to 0, for example -40 and 40, so a sum near 0
        // means the row is centred whatever its width.
        EXPECT_NEAR(from + right(label), 0.0f, 0.01f) << "centred in its row, day " << i;
        if (cases[i].coin) {
            EXPECT_LT(right(coin), left(label)) << "the icon before the amount, day " << i;
        }
    }
}

TEST_F(ChallengesScreenTest, TheFinalCheckMarkFollowsTheScreensShape) {
    struct Case {
        float width;
        float height;
        // Tall screens get larger marks, between 34 and 60: 3x4 and landscape both end at 34,
        // 1x1000 at 60. A width of 0 also gives 60, so a missing width cannot break the division.
        int32_t size;
    } cases[] = {{1080, 1920, 38}, {1920, 1080, 34}, {1, 1000, 60}, {0, 1, 60}, {3, 4, 34}};
    for (const Case& c : cases)
        EXPECT_EQ(FinalDayHelper::CheckmarkSize(c.width, c.height), c.size) << c.width << "x" << c.height;
}

TEST(RewardSwingTest, EachWayEasesInAndOutAndTheTimePastAnEndCarriesOver) {
    struct Case {
        float elapsed; // the step after reading
        float yaw;     // read before the step
        int direction; // after the step
    } cases[] = {{5.0f, -25.0f, 1}, {5.0f, -10.0f, -1},   {2.5f, 5.0f, -1},    {2.5f, 0.6066f, -1},
                 {7.0f, -10.0f, 1}, {2.0f, -22.1353f, 1}, {0.0f, -14.6353f, 1}};
    // A swing reports whether it has been started, so its owner can tell a first start from a
    // model that should carry on.
    challenges::RewardSwing swing;
    EXPECT_FALSE(swing.started());
    // From -25 to 5 degrees in 10 seconds each way, with the middle at -10.
    swing.Start({0.0f, -25.0f, 0.0f}, {0.0f, 5.0f, 0.0f}, 10.0f);
    int row = 0;
    for (const Case& c : cases) {
        // Step returns the angle first and advances afterwards. The ease is a half cosine: 2.5 s
        // into the way back, (1 - cos 45°) / 2 = 0.1464 of 30 degrees is 4.3934, and 5 - 4.3934 =
        // 0.6066. Later, 7 s added at 5 s makes 12, so the swing turns with 2 s already used and
        // the next reading is -22.1353, not -25.
        EXPECT_NEAR(swing.Step(c.elapsed).y, c.yaw, 1e-3f) << "row " << row;
        EXPECT_EQ(swing.direction(), c.direction) << "row " << row;
        ++row;
    }
}

TEST_F(ChallengesScreenTest, TheSuperBoxStandsUnderItsAnchorSwingsOnRealTimeAndFollowsThePage) {
    WithModels();
    ChallengesScreen& screen = Open();
    auto& page = *static_cast<DailyChallengePage*>(screen.page(kDaily));
    engine::GameObject* box = page.rewardModel();
    ASSERT_NE(box, nullptr);
    // The box hangs under the menus' anchor and not under the page, so hiding or destroying the
    // page does not reach it by itself. The page has to do both, as the end of this test checks.
    EXPECT_EQ(box->transform()->parent(), models->DailyChallengeRewardAnchor->transform());
    EXPECT_EQ(box->layer(), 31);
    EXPECT_TRUE(box->activeSelf());
    Frames(2);
    // Angles are measured from this reading, so the test does not depend on how the model is
    // turned at rest.
    const float rest = Yaw(*box);
    // Time scale 0: only real time moves it, 30 degrees over 10 s and back.
    Seconds(5.0f);
    EXPECT_NEAR(Yaw(*box) - rest, 15.0f, 1.0f);
    Seconds(5.0f);
    EXPECT_NEAR(Yaw(*box) - rest, 30.0f, 1.0f);
    Seconds(5.0f);
    // 15 s in, the swing has turned at 10 s and is halfway back. The tolerance of one degree takes
    // in the frames run before the waiting.
    EXPECT_NEAR(Yaw(*box) - rest, 15.0f, 1.0f);

    ASSERT_TRUE(TapTab(screen, kMissions));
    EXPECT_FALSE(box->activeSelf()) << "hidden with the page";
    ASSERT_TRUE(TapTab(screen, kDaily));
    EXPECT_EQ(page.rewardModel(), box) << "made once";
    EXPECT_TRUE(box->activeSelf());
    // A single child proves that showing the page again did not make a second box.
    EXPECT_EQ(models->DailyChallengeRewardAnchor->transform()->childCount(), 1);

    // Watches the box without keeping it alive, so it reads null once the page's end has destroyed
    // it.
    engine::Ref<engine::GameObject> held(box);
    engine::Destroy(page.gameObject());
    Frame();
    EXPECT_FALSE(held) << "the model goes with the page";
}

TEST_F(ChallengesScreenTest, TheDailyHeaderCountsDownToTheWordsExpiryInWhiteOnLime) {
    struct Case {
        // Each value has some slack above the shown unit, 30 s or half a second, so the time the
        // test itself takes does not tip the text: 90.5 s still reads "1m 30s" a moment later.
        double secondsLeft;
        // The two largest units are shown, or seconds alone below a minute. An expiry already past
        // gives "0s", not a negative time.
        const char* shown;
    } cases[] = {
        {2 * 86400.0 + 3 * 3600.0 + 30.0, "2d 3h"},
        {5 * 3600.0 + 30 * 60.0 + 30.0, "5h 30m"},
        {90.5, "1m 30s"},
        {20.5, "20s"},
        {-10.0, "0s"},
    };
    // Set before the screen opens, so the first showing has a time to count from without the page
    // being opened twice.
    EventsSave::SetWordHuntExpireTime(Tessal::CDateTime::UtcNow().AddSeconds(cases[0].secondsLeft));
    ChallengesScreen& screen = Open();
    auto& page = *static_cast<DailyChallengePage*>(screen.page(kDaily));
    UI::Generic::TimerHelper* timer = page.timer();
    ASSERT_NE(timer, nullptr);
    EXPECT_EQ(timer->transform()->parent(), page.top()->_slotForItemLoad->transform()) << "in the header's slot";
    EXPECT_TRUE(timer->gameObject()->activeInHierarchy());
    EXPECT_EQ(timer->_timerTime->text(), cases[0].shown) << "counting down from the first showing";
    // Compared as 8-bit colours, so rounding in the float channels does not matter.
    EXPECT_EQ(engine::Color32(timer->_timerTime->color()), engine::Color32(engine::Color::white()));
    EXPECT_EQ(engine::Color32(timer->_animatedClock->color()), engine::Color32(engine::Color::white()));
    EXPECT_EQ(engine::Color32(timer->_background->color()), engine::Color32(UI::ColorData::instance().lime));
    for (const Case& c : cases) {
        // A new word's expiry shows once the page is opened again.
        EventsSave::SetWordHuntExpireTime(Tessal::CDateTime::UtcNow().AddSeconds(c.secondsLeft));
        ASSERT_TRUE(TapTab(screen, kMissions));
        ASSERT_TRUE(TapTab(screen, kDaily));
        EXPECT_EQ(timer->_timerTime->text(), c.shown) << c.secondsLeft;
        // Holds for the expired row too: a countdown opened past its end is still started.
        EXPECT_TRUE(timer->timerIsRunning()) << c.secondsLeft;
    }
    // Follows from the last row, which left the timer with an expiry in the past.
    EXPECT_EQ(timer->_animatedClock->fillAmount(), 0.66f) << "the expired clock's face";
}

TEST_F(ChallengesScreenTest, TheDailyCountdownRunsOnRealTimeAndStandsStillWhileThePageIsHidden) {
    // 90.5 s left, and the half second keeps the readings clear of a change: 85.5 reads 1m 25s,
    // 75.5 reads 1m 15s and 72.5 reads 1m 12s.
    EventsSave::SetWordHuntExpireTime(Tessal::CDateTime::UtcNow().AddSeconds(90.5));
    ChallengesScreen& screen = Open();
    auto& page = *static_cast<DailyChallengePage*>(screen.page(kDaily));
    UI::Generic::TimerHelper& timer = *page.timer();
    EXPECT_EQ(timer._timerTime->text(), "1m 30s");
    // Time scale 0: real time alone moves it.
    Seconds(5.0f);
    EXPECT_EQ(timer._timerTime->text(), "1m 25s");

    ASSERT_TRUE(TapTab(screen, kMissions));
    Seconds(10.0f);
    EXPECT_EQ(timer._timerTime->text(), "1m 25s") << "hidden with its page";
    ASSERT_TRUE(TapTab(screen, kDaily));
    // The ten hidden seconds come off at once, because the time left is taken again from the
    // expiry. Resuming from the frozen text would show 1m 25s.
    EXPECT_EQ(timer._timerTime->text(), "1m 15s") << "the time left again";
    Seconds(3.0f);
    EXPECT_EQ(timer._timerTime->text(), "1m 12s");

    // A word renewed behind the page: its next showing restarts from the new expiry.
    ASSERT_TRUE(TapTab(screen, kMissions));
    EventsSave::SetWordHuntExpireTime(Tessal::CDateTime::UtcNow().AddHours(3).AddSeconds(30));
    ASSERT_TRUE(TapTab(screen, kDaily));
    // The 30 extra seconds keep the reading at three full hours; without them it would soon drop
    // to 2h 59m.
    EXPECT_EQ(timer._timerTime->text(), "3h 0m");
    EXPECT_EQ(page.timer(), &timer) << "made once";
    EXPECT_EQ(page.top()->_slotForItemLoad->transform()->childCount(), 1);
}

namespace {

constexpr int32_t kWeekly = 2;
using PeriodId = WeeklyHuntData::PrizePeriodId;

// Takes fractions and negative numbers of days. The division of ticks drops the part below a
// second, as the serialized period dates are whole Unix seconds.
int64_t UnixNowPlusDays(double days) {
    const DateTime t = Tessal::CDateTime::UtcNow().AddDays(days);
    return (t.Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond;
}

// Three periods of a week around now: the first over, the second running, the third to come.
std::shared_ptr<WeeklyHuntEditorData> HuntAroundNow(int32_t goal, bool hiddenPrizes) {
    auto asset = std::make_shared<WeeklyHuntEditorData>();
    // Days from now, each period lasting seven: -10 to -3, -2 to 5 and 6 to 13. There is a day's
    // gap between neighbours, and now lies inside the second.
    const double starts[] = {-10.0, -2.0, 6.0};
    for (double start : starts) {
        WeeklyHuntEditorData::PeriodData period;
        period.itemsToCollect = goal;
        period.hiddenUntilUnlocked = hiddenPrizes;
        period.serializedPeriodStartDate = UnixNowPlusDays(start);
        period.serializedPeriodEndDate = UnixNowPlusDays(start + 7.0) - 1;
        period.mainPrize.amount = 2;
        period.mainPrize.celebrationRewardOrigin =
            UI::Screens::RewardManagement::CelebrationRewardOrigin::WeeklyChallengeSuperMysteryBox;
        asset->periodData.push_back(period);
    }
    return asset;
}

class WeeklyHuntPageTest : public ChallengesScreenTest {
protected:
    // The icon template and the model anchors must be there before a test opens the page, which
    // builds its prize model at once.
    void SetUp() override {
        ChallengesScreenTest::SetUp();
        PrizeIconPrefabData::ResetForTests();
        PrizeIconPrefabData::RegisterTemplate();
        WithModels();
    }
    // The hunt is dropped before the base fixture goes down, while the icon template is kept until
    // the screen that used it is gone.
    void TearDown() override {
        WeeklyHuntData::ResetForTests();
        WeeklyHuntManager::ResetForTests();
        ChallengesScreenTest::TearDown();
        PrizeIconPrefabData::UnregisterTemplate();
        PrizeIconPrefabData::ResetForTests();
    }
    UI::Pages::WeeklyHuntPage& OpenHunt(int32_t goal, bool hiddenPrizes, std::vector<int32_t> collected = {}) {
        return OpenHunt(HuntAroundNow(goal, hiddenPrizes), std::move(collected));
    }
    // Clears the manager and installs the given hunt before writing progress, so a loop can open
    // one hunt after another without carrying over what was collected earlier.
    UI::Pages::WeeklyHuntPage& OpenHunt(std::shared_ptr<WeeklyHuntEditorData> hunt,
                                        std::vector<int32_t> collected = {}) {
        WeeklyHuntManager::ResetForTests();
        WeeklyHuntData::ResetForTests(std::move(hunt));
        // Periods count from 1 and the list from 0, so {0, 2} gives the second period two items.
        // Periods beyond the list get no progress.
        for (size_t i = 0; i < collected.size(); ++i)
            WeeklyHuntData::DebugSetProgress(static_cast<int32_t>(i) + 1, collected[i]);
        ChallengesScreen::SetPageIndex(kWeekly);
        ChallengesScreen& screen = Open();
        return *static_cast<UI::Pages::WeeklyHuntPage*>(screen.page(kWeekly));
    }
    bool TapWeek(UI::Pages::WeeklyHuntPage& page, PeriodId period) {
        // Period ids start at 1 and the tabs at 0, hence the step down by one.
        return TapButton(page._weekCellTabs.at(static_cast<size_t>(period) - 1)->gameObject());
    }
};

} // namespace

TEST_F(WeeklyHuntPageTest, OutsideThePeriodsTheLastShownPeriodIsChosen) {
    struct Case {
        PeriodId active;
        // When the fourth period is hidden, the third takes its place, both outside the hunt and
        // while the fourth is the active one. An earlier active period is shown whatever this flag
        // says.
        bool hideLast;
        PeriodId shown;
    } cases[] = {{PeriodId::None, true, PeriodId::PeriodThree},
                 {PeriodId::None, false, PeriodId::PeriodFour},
                 {PeriodId::PeriodFour, true, PeriodId::PeriodThree},
                 {PeriodId::PeriodTwo, true, PeriodId::PeriodTwo},
                 {PeriodId::PeriodOne, false, PeriodId::PeriodOne}};
    for (const Case& c : cases)
        EXPECT_EQ(UI::Pages::WeeklyHuntPage::PeriodToShow(c.active, c.hideLast), c.shown)
            << static_cast<int>(c.active) << c.hideLast;
    UI::Pages::WeeklyHuntPage& page = OpenHunt(5, false);
    EXPECT_EQ(page.currentPeriod(), PeriodId::PeriodTwo) << "the running period";
}

TEST_F(WeeklyHuntPageTest, EachPeriodShowsItsPrizeOrMarkAsItStands) {
    using Display = UI::Pages::WeeklyHuntPage::RewardDisplay;
    struct Case {
        const char* name;
        bool hidden;
        // Items by period against a goal of 5: {0, 0, 5} wins the third before it starts, {3}
        // leaves the first short.
        std::vector<int32_t> collected;
        PeriodId period;
        Display display;
        // Completed depends on the goal alone, so it may hold for a period still to come; missed
        // also needs the period to be over, so two of five in the running period is neither.
        bool completed;
        bool missed;
    } cases[] = {
        {"an upcoming period", false, {}, PeriodId::PeriodThree, Display::QuestionMark, false, false},
        {"an upcoming hidden prize", true, {}, PeriodId::PeriodThree, Display::Present, false, false},
        {"an upcoming period already won", false, {0, 0, 5}, PeriodId::PeriodThree, Display::Prize, true, false},
        {"the running period", false, {0, 2}, PeriodId::PeriodTwo, Display::Prize, false, false},
        {"a hidden prize", true, {0, 2}, PeriodId::PeriodTwo, Display::Present, false, false},
        {"a hidden prize won", true, {0, 5}, PeriodId::PeriodTwo, Display::Prize, true, false},
        {"a period missed", false, {3}, PeriodId::PeriodOne, Display::Prize, false, true},
        {"a period won", false, {5}, PeriodId::PeriodOne, Display::Prize, true, false},
    };
    for (const Case& c : cases) {
        UI::Pages::WeeklyHuntPage& page = OpenHunt(5, c.hidden, c.collected);
        // The page opens on the running period, whose tab takes no tap, so tapping is needed, and
        // possible, only for the others.
        if (page.currentPeriod() != c.period) {
            ASSERT_TRUE(TapWeek(page, c.period)) << c.name;
        }
        EXPECT_EQ(page.currentPeriod(), c.period) << c.name;
        EXPECT_EQ(page.rewardDisplay(), c.display) << c.name;
        // Every kind stands as a model under the menus' anchors: a present on the clipped layer.
        const engine::GameObject* model = page.rewardObject();
        ASSERT_NE(model, nullptr) << c.name;
        const bool present = c.display == Display::Present;
        // A present of a period not yet started takes the unknown prize's place.
        const bool upcoming = c.period == PeriodId::PeriodThree;
        // The anchor depends on both facts, while the layer below depends on the present alone: an
        // upcoming present stands under the weekly anchor but still on layer 29.
        const engine::GameObject* anchor =
            present && !upcoming ? models->HuntPrizeAnchor.get() : models->WeeklyHuntRewardAnchor.get();
        EXPECT_EQ(model->transform()->parent(), anchor->transform()) << c.name;
        EXPECT_EQ(model->layer(), present ? 29 : 31) << c.name;
        EXPECT_EQ(page._completedSprite->gameObject()->activeSelf(), c.completed) << c.name;
        EXPECT_EQ(page._missedUiSprite->gameObject()->activeSelf(), c.missed) << c.name;
        if (c.hidden) {
            EXPECT_FALSE(page._prizeLabel->enabled()) << c.name << ": a hidden prize's label stays off";
        }
        EXPECT_FALSE(page._weekCellTabs.at(static_cast<size_t>(c.period) - 1)->_collider->enabled())
            << c.name << ": the shown tab takes no tap";
        // Leaves the page, so that the next row opens it afresh with its own hunt.
        controller->PushScreen(UIScreens::FRONT_SCREEN);
        Frame();
    }
}

TEST_F(WeeklyHuntPageTest, APresentTakesItsPeriodsColour) {
    UI::Pages::WeeklyHuntPage& page = OpenHunt(5, true, {0, 1});
    ASSERT_EQ(page.rewardDisplay(), UI::Pages::WeeklyHuntPage::RewardDisplay::Present);
    // rfind from position 0 finds the text only at the very start, so the name may go on after it.
    EXPECT_EQ(page.rewardObject()->name().rfind("PresentGreen", 0), 0u) << page.rewardObject()->name();
    ASSERT_TRUE(TapWeek(page, PeriodId::PeriodOne));
    ASSERT_EQ(page.rewardDisplay(), UI::Pages::WeeklyHuntPage::RewardDisplay::Present);
    EXPECT_EQ(page.rewardObject()->name().rfind("PresentBlue", 0), 0u) << page.rewardObject()->name();
}

TEST_F(WeeklyHuntPageTest, NothingToCollectShowsAFullBarAndTheMarksFitTheScreen) {
    UI::Pages::WeeklyHuntPage& page = OpenHunt(0, false);
    // With a goal of 0 the share would be 0 / 0, so the bar is defined as full in that case.
    EXPECT_EQ(page._activeProgressSlider->value(), 1.0f);
    EXPECT_EQ(page._activeProgressText->text(), "0 / 0");
    EXPECT_EQ(UI::Pages::WeeklyHuntPage::BarValue(3, 6), 0.5f);
    struct Case {
        float width;
        float height;
        int32_t size;
    } cases[] = {{1080, 1920, 38}, {1024, 768, 34}, {1, 1000, 60}};
    for (const Case& c : cases)
        EXPECT_EQ(UI::Pages::WeeklyHuntPage::MarkSize(c.width, c.height), c.size) << c.width;
}

TEST_F(WeeklyHuntPageTest, ThePrizeSwingsOnRealTimeAndGoesWithThePage) {
    UI::Pages::WeeklyHuntPage& page = OpenHunt(5, false, {0, 2});
    ASSERT_EQ(page.rewardDisplay(), UI::Pages::WeeklyHuntPage::RewardDisplay::Prize);
    engine::Ref<engine::GameObject> model(page.rewardObject());
    ASSERT_TRUE(model);
    Frames(2);
    const float start = Yaw(*model);
    // The pause and the next add up to 15 s: 10 s for the way out and 5 s of the way back, which
    // is the middle again.
    Seconds(5.0f);
    EXPECT_NEAR(Yaw(*model) - start, 15.0f, 1.0f) << "halfway through its 30-degree way";
    Seconds(10.0f);
    EXPECT_NEAR(Yaw(*model) - start, 15.0f, 1.0f) << "halfway back";
    // Another week replaces the model; the page left takes it away.
    ASSERT_TRUE(TapWeek(page, PeriodId::PeriodOne));
    // The old model is gone a frame after the change, so the reference and the child count are
    // read only after it.
    Frame();
    EXPECT_FALSE(model);
    EXPECT_EQ(models->WeeklyHuntRewardAnchor->transform()->childCount(), 1);
    controller->PushScreen(UIScreens::FRONT_SCREEN);
    Frame();
    EXPECT_EQ(page.rewardObject(), nullptr);
    EXPECT_EQ(models->WeeklyHuntRewardAnchor->transform()->childCount(), 0);
}

// A popup over the page takes the prize model and the marks away; they come back
// when it closes.
TEST_F(WeeklyHuntPageTest, APopupOverThePageHidesThePrizeAndTheMarksUntilItCloses) {
    // Five of five in the first period, so the completed mark is on and there is something for the
    // popup to hide.
    UI::Pages::WeeklyHuntPage& page = OpenHunt(5, false, {5});
    ASSERT_TRUE(TapWeek(page, PeriodId::PeriodOne));
    Frame();
    engine::Ref<engine::GameObject> model(page.rewardObject());
    ASSERT_TRUE(model);
    ASSERT_TRUE(model->activeSelf());
    ASSERT_TRUE(page._completedSprite->gameObject()->activeSelf());
    controller->QueuePopup(UIScreens::CELEBRATION_POPUP);
    Frames(2);
    ASSERT_EQ(controller->GetCurrentPopupName(), UIScreens::CELEBRATION_POPUP);
    EXPECT_FALSE(model->activeSelf());
    EXPECT_FALSE(page._completedSprite->gameObject()->activeSelf());
    TapClose(std::string(UIScreens::CELEBRATION_POPUP));
    Frames(2);
    // The same model is still alive, so the popup only switched it off; a rebuilt one would have
    // left this reference null.
    ASSERT_TRUE(model);
    EXPECT_TRUE(model->activeSelf());
    EXPECT_TRUE(page._completedSprite->gameObject()->activeSelf());
}

// The swing belongs to the page: another week's model takes it up where it stood.
TEST_F(WeeklyHuntPageTest, AnotherWeeksPrizeGoesOnWithTheSwingWhereItStood) {
    UI::Pages::WeeklyHuntPage& page = OpenHunt(5, false, {0, 2});
    ASSERT_NE(page.rewardObject(), nullptr);
    Frames(2);
    // Kept as the zero for both weeks. The first week's angles can be measured against it because
    // the two models rest at the same angle.
    const float start = Yaw(*page.rewardObject());
    Seconds(5.0f);
    ASSERT_NEAR(Yaw(*page.rewardObject()) - start, 15.0f, 1.0f);
    // The first week's prize is of the same kind and stands at the same rest.
    ASSERT_TRUE(TapWeek(page, PeriodId::PeriodOne));
    Frames(2);
    ASSERT_NE(page.rewardObject(), nullptr);
    EXPECT_NEAR(Yaw(*page.rewardObject()) - start, 15.0f, 1.0f) << "not back at the start of its way";
    Seconds(5.0f);
    // 5 s with one model and 5 s with the other make the full 10 s way. A swing restarted at the
    // tap would stand at 15 here.
    EXPECT_NEAR(Yaw(*page.rewardObject()) - start, 30.0f, 1.0f) << "at the end of the way";
}

TEST_F(WeeklyHuntPageTest, ACharacterPrizeShowsInTheModelScreenAndLeavesWithThePage) {
    std::shared_ptr<WeeklyHuntEditorData> hunt = HuntAroundNow(5, false);
    // Index 1 is the second period, the one running. It is changed before the hunt is handed to
    // the page.
    WeeklyHuntData::PrizeData& prize = hunt->periodData[1].mainPrize;
    prize.celebrationRewardOrigin =
        UI::Screens::RewardManagement::CelebrationRewardOrigin::WeeklyChallengeCharacterUnlock;
    prize.rewardType = UI::Screens::RewardManagement::CelebrationRewardType::character;
    prize.characterId = Characters::CharacterId::vidoza;
    UI::Pages::WeeklyHuntPage& page = OpenHunt(hunt, {0, 1});
    ASSERT_EQ(page.currentPeriod(), PeriodId::PeriodTwo);
    EXPECT_EQ(page.rewardDisplay(), UI::Pages::WeeklyHuntPage::RewardDisplay::Character);
    // A character is shown by the menus' model controller under its own anchor, so the page has no
    // model of its own to swing or destroy.
    EXPECT_EQ(page.rewardObject(), nullptr) << "no model of the page's own";
    EXPECT_EQ(models->currentActivatedScreenModel(), ModelScreen::WeeklyChallengeRewardScreen);
    EXPECT_EQ(models->currentlyShownModel(), Characters::CharacterId::vidoza);
    ASSERT_EQ(models->WeeklyHuntRewardAnchor->transform()->childCount(), 1);
    engine::GameObject* character = models->WeeklyHuntRewardAnchor->transform()->GetChild(0)->gameObject();
    EXPECT_TRUE(character->activeSelf());
    // The week before shows its own prize instead.
    ASSERT_TRUE(TapWeek(page, PeriodId::PeriodOne));
    // The character is switched off and not destroyed, which is why the same pointer can be
    // checked on each later change of week.
    EXPECT_FALSE(character->activeSelf());
    ASSERT_TRUE(TapWeek(page, PeriodId::PeriodTwo));
    EXPECT_TRUE(character->activeSelf());
    controller->PushScreen(UIScreens::FRONT_SCREEN);
    Frame();
    EXPECT_FALSE(character->activeSelf());
}

// The second week ends a few seconds from now and the third follows at once.
std::shared_ptr<WeeklyHuntEditorData> HuntWhoseWeekEndsIn(int64_t seconds) {
    std::shared_ptr<WeeklyHuntEditorData> hunt = HuntAroundNow(5, false);
    // The second period now ends the given number of seconds ahead and the third begins one second
    // later, closing the day's gap. The third's end is left alone, some 13 days away.
    const int64_t end = UnixNowPlusDays(0.0) + seconds;
    hunt->periodData[1].serializedPeriodEndDate = end;
    hunt->periodData[2].serializedPeriodStartDate = end + 1;
    return hunt;
}

TEST_F(WeeklyHuntPageTest, WhenTheCountdownEndsThePageMovesOnToTheNextWeek) {
    UI::Pages::WeeklyHuntPage& page = OpenHunt(HuntWhoseWeekEndsIn(3), {0, 2});
    ASSERT_EQ(page.currentPeriod(), PeriodId::PeriodTwo);
    UI::Generic::TimerHelper* timer = page.timer();
    ASSERT_NE(timer, nullptr);
    ASSERT_TRUE(timer->timerIsRunning());
    EXPECT_EQ(page._weekCellTabs[1]->_statusLabel->text(), "Now");
    EXPECT_EQ(page._weekCellTabs[2]->_statusLabel->text(), "Soon");
    EXPECT_FALSE(page._missedUiSprite->gameObject()->activeSelf());
    // Twice the three seconds of the countdown, so the end, the one-second step to the third
    // period and the page's own change have passed.
    Seconds(6.0f);
    EXPECT_EQ(page._weekCellTabs[1]->_statusLabel->text(), "Over") << "the second week is over";
    EXPECT_EQ(page._weekCellTabs[2]->_statusLabel->text(), "Now") << "the third runs";
    EXPECT_TRUE(page._missedUiSprite->gameObject()->activeSelf()) << "two of five: missed";
    EXPECT_TRUE(timer->timerIsRunning());
    // More than six days can only come from the third period: the second has just ended, and the
    // third has about 13 days to go.
    EXPECT_GT((timer->endTime() - Tessal::CDateTime::UtcNow()).TotalDays(), 6.0) << "the third week's time left";
}

// Once the last period is over the countdown stands still with the ended text and no
// clock, and the last shown period stays on the page.
TEST_F(WeeklyHuntPageTest, AfterTheHuntTheCountdownShowsItHasEnded) {
    std::shared_ptr<WeeklyHuntEditorData> hunt = HuntAroundNow(5, false);
    for (WeeklyHuntEditorData::PeriodData& period : hunt->periodData) {
        // Moves the third period from days 6 to 13 to days -24 to -17, so it is over, and the two
        // before it as well.
        period.serializedPeriodStartDate -= 30 * 24 * 3600;
        period.serializedPeriodEndDate -= 30 * 24 * 3600;
    }
    // Nothing is collected for the third period, which is why the missed mark is expected on it at
    // the end.
    UI::Pages::WeeklyHuntPage& page = OpenHunt(hunt, {5, 1});
    ASSERT_FALSE(WeeklyHuntManager::IsHuntStillActive());
    EXPECT_EQ(page.currentPeriod(), PeriodId::PeriodThree);
    UI::Generic::TimerHelper* timer = page.timer();
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->timerIsRunning());
    EXPECT_EQ(timer->_timerTime->text(), "Hunt over");
    EXPECT_FALSE(timer->_animatedClock->gameObject()->activeInHierarchy()) << "no clock";
    Seconds(2.0f);
    EXPECT_EQ(timer->_timerTime->text(), "Hunt over") << "not restarted";
    EXPECT_TRUE(page._missedUiSprite->gameObject()->activeSelf());
}

TEST_F(WeeklyHuntPageTest, TheShownWeeksTabAndBarTakeTheActiveColours) {
    UI::Pages::WeeklyHuntPage& page = OpenHunt(5, false, {0, 2});
    using Colors = GlobalColorsGenerated;
    struct Case {
        PeriodId period;
        // The first tab's label changes with the selection, while the third, never shown here,
        // keeps the inactive colour in both rows. The bar instead follows the running period: for
        // the first week, shown but over, it is inactive.
        engine::Color32 tabLabel, firstTabLabel, bar, barText;
    } cases[] = {
        {PeriodId::PeriodTwo, Colors::WEEKLYHUNT_INACTIVE_TITLE_TEXT, Colors::WEEKLYHUNT_INACTIVE_TITLE_TEXT,
         Colors::WEEKLYHUNT_ACTIVE_PROGRESSBAR_FG, Colors::WEEKLYHUNT_ACTIVE_PROGRESSBAR_TEXT},
        {PeriodId::PeriodOne, Colors::WEEKLYHUNT_INACTIVE_TITLE_TEXT, Colors::WEEKLYHUNT_ACTIVE_TITLE_TEXT,
         Colors::WEEKLYHUNT_INACTIVE_PROGRESSBAR_FG, Colors::WEEKLYHUNT_INACTIVE_PROGRESSBAR_TEXT},
    };
    for (const Case& c : cases) {
        if (page.currentPeriod() != c.period) {
            ASSERT_TRUE(TapWeek(page, c.period));
        }
        EXPECT_EQ(engine::Color32(page._weekCellTabs[2]->_weekLabel->color()), c.tabLabel);
        EXPECT_EQ(engine::Color32(page._weekCellTabs[0]->_weekLabel->color()), c.firstTabLabel);
        EXPECT_EQ(engine::Color32(page._activeProgressFg->color()), c.bar);
        EXPECT_EQ(engine::Color32(page._activeProgressText->color()), c.barText);
    }
    // The loop ended on the first period, so tab 0 is now the shown one, with a flat background
    // reaching lower than that of tab 1.
    const engine::ui::Sprite& shownTab = *page._weekCellTabs[0]->_cellBG;
    EXPECT_FALSE(shownTab.applyGradient());
    EXPECT_FLOAT_EQ(shownTab.bottomAnchor.absolute, -14.0f);
    EXPECT_TRUE(page._weekCellTabs[1]->_cellBG->applyGradient());
    EXPECT_FLOAT_EQ(page._weekCellTabs[1]->_cellBG->bottomAnchor.absolute, 3.0f);
}

TEST_F(WeeklyHuntPageTest, TheHeadersIconIsMadeOnceAndOffsetAFrameLater) {
    UI::Pages::WeeklyHuntPage& page = OpenHunt(5, false);
    PageTop& top = *page.top();
    ASSERT_NE(top.icon(), nullptr);
    // The icon exists at once, but its offset is applied a frame later, so its position means
    // nothing before this.
    Frame();
    engine::Transform& icon = *top.icon();
    EXPECT_EQ(icon.parent(), top._iconAnchor.get());
    EXPECT_EQ(icon.gameObject()->layer(), top._iconAnchor->gameObject()->layer());
    const engine::Vector3 at = icon.localPosition();
    const engine::Vector3 offset = WeeklyHuntIconPositioning::MODEL_ICON_POSITION_OFFSET;
    EXPECT_NEAR(at.x, offset.x, 1e-3f);
    EXPECT_NEAR(at.y, offset.y, 1e-3f);
    // Two icons asked for in one frame: the second replaces the first before either is fitted.
    PageTop::TopIconPayload again;
    again.iconPrefab = page._iconPrefab.get();
    again.localPositionOffset = {0.0f, -4.0f, 0.0f};
    top.MakeIcon(again);
    top.MakeIcon(again);
    Frames(2);
    // The first icon must be gone, not just hidden, or the anchor would hold two.
    EXPECT_EQ(top._iconAnchor->childCount(), 1);
    // An offset added for each of the two requests would end at -8.
    EXPECT_NEAR(top.icon()->localPosition().y, -4.0f, 1e-3f) << "offset once";
}

namespace {

// The fill of a countdown's clock hand each real second for four seconds.
std::vector<float> ClockFills(UI::Generic::TimerHelper& timer, const std::function<void(float)>& seconds) {
    std::vector<float> fills;
    for (int i = 0; i < 4; ++i) {
        seconds(1.0f);
        fills.push_back(timer._animatedClock->fillAmount());
    }
    return fills;
}

void ExpectATurningHand(UI::Generic::TimerHelper& timer, const std::vector<float>& fills) {
    ASSERT_TRUE(timer._timerSpinner);
    EXPECT_EQ(timer._timerSpinner->gameObject(), timer._animatedClock->gameObject());
    EXPECT_TRUE(timer._timerSpinner->isRunning());
    // Starts at the second reading, since each is compared with the one before it. Only a change
    // is asked for, not a direction or a size.
    for (size_t i = 1; i < fills.size(); ++i)
        EXPECT_NE(fills[i], fills[i - 1]) << "a step each second";
}

} // namespace

// The clock hands of the daily and the weekly countdowns turn a step a real second.
TEST_F(ChallengesScreenTest, TheDailyCountdownsClockTurns) {
    // Far enough off that the countdown cannot end during the four seconds of reading.
    EventsSave::SetWordHuntExpireTime(Tessal::CDateTime::UtcNow().AddHours(3));
    ChallengesScreen& screen = Open();
    UI::Generic::TimerHelper& timer = *static_cast<DailyChallengePage*>(screen.page(kDaily))->timer();
    // The readings are an argument, so the four seconds have passed before any of the helper's own
    // checks run; its check of the spinner therefore sees it after running for a while.
    ExpectATurningHand(timer, ClockFills(timer, [this](float s) { Seconds(s); }));
}

TEST_F(WeeklyHuntPageTest, TheWeeksCountdownsClockTurns) {
    UI::Pages::WeeklyHuntPage& page = OpenHunt(5, false, {0, 2});
    UI::Generic::TimerHelper& timer = *page.timer();
    // The clock turns with a running countdown, so this is settled first; here the second week
    // still has about five days left.
    ASSERT_TRUE(timer.timerIsRunning());
    ExpectATurningHand(timer, ClockFills(timer, [this](float s) { Seconds(s); }));
}
