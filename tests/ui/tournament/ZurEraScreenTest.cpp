// The tournament screen as a player meets it through the screen controller: the
// state it shows, when it asks for data, the offline panel's tap; the banner's texts
// against the clock; the local player's medal reveal.
#include "ui/tournament/ZurEraOnlineScreen.h"

#include "engine/loop/Debug.h"
#include "engine/rendering/Texture2D.h"
#include "engine/resources/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "progression/hooks/SocialNetwork.h"
#include "progression/records/Stat.h"
#include "progression/rewards/RewardManager.h"
#include "progression/stats/StatTools.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/services/ZurEraSave.h"
#include "tournament/ZurEraRewardHelper.h"
#include "tournament/ZurEraRoot.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/buttons/UIButtonOverlayOff.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/list/Container.h"
#include "ui/framework/list/Recycler.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/social/login/FacebookLoginButtonOnline.h"
#include "ui/tournament/StandingsSupport.h"
#include "ui/tournament/ZurEraCells.h"
#include "ui/tournament/ZurEraColors.h"
#include "ui/tournament/ZurEraStateHelpers.h"
#include "ui/tournament/ZurEraText.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace {

using namespace ZurEra;
using namespace ZurEra::UI;

// Builds the December 2026 moments these tests run on. They are UTC because the fixture feeds
// their ticks to the clock's UTC time, and the tournament ends are compared with the same clock.
DateTime At(int day, int hour, int minute = 0, int second = 0) {
    return DateTime(2026, 12, day, hour, minute, second, DateTimeKind::Utc);
}

// Five division scores, highest first. The own score of 300 that many tests use falls between 500
// and 100, so that row has a group above it and lower ones below.
const std::vector<int> kFive = {1000, 500, 100, 50, 10};

// Runs the real tournament screen inside the screen controller over a test manager. A test puts
// data, scores and save values in place first, opens the screen, and then uses Report to stand in
// for the manager's answer. The banner, medal, row and promotion fixtures below build on it, so a
// change to its clock or start state reaches them as well.
class ZurEraScreenTest : public ScreenControllerTest {
protected:
    // The base goes first, since the clock and the template registration used here belong to it.
    // The clock and the manager are in place before Controller() is called, so a screen opened
    // later meets the time 24 December 12:00 and this manager.
    void SetUp() override {
        ScreenControllerTest::SetUp();
        clock.SetUtcTicks(At(24, 12).Ticks());
        engine::Screen::SetResolution(1080, 1920);
        ZurEraRoot::SetManagerForTests(&manager);
        // Register puts an empty template under the screen's path. It is taken out again straight
        // away so that the real ZurEraOnlineScreen can be registered in its stead and PushScreen
        // builds the true screen.
        Register(ZurEraOnlineScreen::TemplatePath(), [](engine::GameObject&) {});
        engine::Resources::UnregisterTemplate(ZurEraOnlineScreen::TemplatePath());
        engine::Resources::RegisterTemplate<ZurEraOnlineScreen>();
        RegisterScreen("FrontScreen");
        Controller();
    }
    // The root holds a plain pointer to a member of this fixture, so it is cleared before the
    // fixture goes; otherwise it would point at a dead manager in the next test.
    void TearDown() override {
        ZurEraRoot::SetManagerForTests(nullptr);
        ScreenControllerTest::TearDown();
    }
    // Goes through the controller by name, as the game does, and gives the push three frames to
    // settle. The result is null when the cached screen is of another type or missing, which is
    // why callers assert on it before use.
    ZurEraOnlineScreen* Open() {
        controller->PushScreen("ZurEraUI");
        Frames(3);
        return dynamic_cast<ZurEraOnlineScreen*>(controller->GetScreenFromCache("ZurEraUI"));
    }
    // Raises the manager's change event and lets the screen take it in. It carries no standings
    // itself: the screen reads what the manager holds, so the same call leads to try again with
    // nothing held and to the standings after HoldDivisions.
    void Report() {
        manager.changed.Invoke(TournamentChangedEventArgs{true, true});
        Frames(2);
    }
    ZurEraOfflineStateHelper* OfflinePanel(ZurEraOnlineScreen& screen) {
        return screen.parts._offlineState->GetComponent<ZurEraOfflineStateHelper>();
    }
    // Reads the overlay's own switch, not whether its parents are active too.
    bool OverlayShown(ZurEraOnlineScreen& screen) { return screen.parts.loadingOverlay->activeSelf(); }

    // Stands in for the live manager. Tests set its score, tournament and next fetch time
    // directly, raise its events by hand and count the refreshes and fetches the screen asks for.
    Standings manager;
};

// Walks one visit through three stages without reopening the screen: loading, a failed answer with
// a retry, and the standings. Each stage starts from what the last one left, so the refresh count
// runs on from 1 to 2.
TEST_F(ZurEraScreenTest, FirstVisitLoadsThenShowsTheStandingsOrTryAgain) {
    ZurEraOnlineScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currentState(), ZurEraStates::Offline);
    EXPECT_EQ(OfflinePanel(*screen)->state(), ZurEraOfflineStateHelper::OfflineState::Loading);
    EXPECT_TRUE(OverlayShown(*screen));
    EXPECT_EQ(manager.refreshes, 1);
    // The list is filled before data has come, so the panel and the overlay have rows behind them
    // during loading.
    EXPECT_EQ(screen->contentList().size(), 11u) << "the four placeholder groups";

    // The refresh failed: try again, and a tap on the panel asks again.
    Report();
    EXPECT_EQ(screen->currentState(), ZurEraStates::Offline);
    EXPECT_EQ(OfflinePanel(*screen)->state(), ZurEraOfflineStateHelper::OfflineState::TryAgain);
    EXPECT_FALSE(OverlayShown(*screen));
    engine::GameObject* panel = screen->parts._offlineState.get();
    const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*panel);
    // A touch goes to whatever lies on top at that point. Checking the hit first tells a covered
    // panel apart from a panel that ignores its tap.
    ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, panel) << "something covers the panel";
    engine::ui::Sprite* fill = panel->GetComponent<engine::ui::Sprite>();
    // Taken before the touch, so the pressed look can be told from it and the return to it can be
    // checked afterwards.
    const engine::Color released = fill->color();
    // The touch is sent in two halves rather than as one tap, because the pressed colour exists
    // only between Began and Ended.
    Touch(0, centre, engine::TouchPhase::Began);
    EXPECT_NE(fill->color(), released) << "try again looks pressed";
    Touch(0, centre, engine::TouchPhase::Ended);
    Frames(2);
    EXPECT_EQ(fill->color(), released);
    EXPECT_EQ(manager.refreshes, 2);
    EXPECT_EQ(OfflinePanel(*screen)->state(), ZurEraOfflineStateHelper::OfflineState::Loading);
    EXPECT_TRUE(OverlayShown(*screen));
    EXPECT_FALSE(panel->GetComponent<UIButtonOverlayOff>()->enabled()) << "no pressed look while connecting";

    // The tournament came: the banner and the standings with the player's own row.
    manager.ownScore = 300;
    manager.HoldDivisions(kFive, {{"a", 800}});
    // The same report that led to try again now finds a held tournament, and the screen leaves the
    // offline state for Normal.
    Report();
    EXPECT_EQ(screen->currentState(), ZurEraStates::Normal);
    EXPECT_FALSE(screen->parts._offlineState->activeSelf());
    EXPECT_TRUE(screen->parts._normalStateContainer->activeSelf());
    EXPECT_FALSE(screen->parts._resultStateContainer->activeSelf());
    EXPECT_EQ(screen->parts._scrollPanel->topAnchor.absolute, ZurEraStandingsHost::SCROLL_PANEL_NORMAL_OFFSET);
    // A negative index would mean the player's own row is not in the list.
    EXPECT_GE(screen->GetMyIndexInTheList(), 0);
    // This fixture installs no social network and no login banner takes up room, so the list uses
    // the offset without a promotion.
    EXPECT_EQ(screen->parts._scrollPanel->bottomAnchor.absolute, ZurEraOnlineScreen::kBottomOffsetWithoutPromotion);
    EXPECT_FALSE(OverlayShown(*screen));
}

// A result waiting in the save wins over the standings the manager also holds: the screen opens in
// Results, not Normal. The save is written before Open so that the first state chosen already sees
// it.
TEST_F(ZurEraScreenTest, AWaitingResultShowsTheResultsElementLower) {
    manager.ownScore = 300;
    manager.HoldDivisions(kFive, {{"a", 800}});
    ZurEraSave::SetPendingZurEraResultID("dk-51");
    ZurEraSave::SetPendingZurEraResultsWeek(51);
    ZurEraOnlineScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->currentState(), ZurEraStates::Results);
    EXPECT_TRUE(screen->parts._resultStateContainer->activeSelf());
    EXPECT_EQ(screen->parts._scrollPanel->topAnchor.absolute, ZurEraStandingsHost::SCROLL_PANEL_RESULTS_OFFSET);
    auto* button = screen->resultStateElement()->GetComponentInChildren<ZurEraResultsButton>();
    ASSERT_NE(button, nullptr);
    // The week comes from the saved result, 51, and not from the tournament the manager holds,
    // which carries week 52 by default.
    EXPECT_EQ(button->_weekLabel->text(), TextFormat("ZURERA_WEEK_TITLE", 51));
}

// The results button hands a waiting result to the celebration once: the beaten
// friends count into the statistics, the reward and its popup are queued; a second
// tap finds nothing waiting and only logs.
TEST_F(ZurEraScreenTest, TheResultsButtonCollectsAWaitingResultOnce) {
    // The celebration is opened by name through the controller, so a popup of that name has to be
    // registered before the tap.
    RegisterPopup("CelebrationPopup");
    manager.ownScore = 300;
    manager.HoldDivisions(kFive, {{"a", 800}});
    ZurEraSave::SetPendingZurEraResultID("dk-51");
    ZurEraSave::SetPendingZurEraResultsWeek(51);
    ZurEraSave::SetPendingZurEraResultsRank(2);
    ZurEraSave::SetPendingZurEraBeatenFriendsAward(3);
    // The statistic is compared with its value before the tap, so the check holds whatever count
    // it starts from: three beaten friends must add exactly 3.
    const int32_t beatenBefore = StatTools::GetValue(Stat::ZurEraFriendsBeaten);
    ZurEraOnlineScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    Report(); // the refresh answered: the loading overlay goes
    auto* button = screen->resultStateElement()->GetComponentInChildren<ZurEraResultsButton>();
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->_finishedLabel->text(), Text("ZURERA_STATE_FINISHED"));
    EXPECT_EQ(button->_buttonLabel->text(), Text("ZURERA_BUTTON_GET_RESULT"));
    const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*button->gameObject());
    ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, button->gameObject()) << "covered";

    // Set up before the first tap and kept to the end of the test, so the error logged by the
    // second tap is caught as well.
    engine::ScopedLogCapture log;
    Tap(centre);
    Frames(2);
    EXPECT_EQ(StatTools::GetValue(Stat::ZurEraFriendsBeaten), beatenBefore + 3);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    EXPECT_EQ(controller->GetCurrentPopupName(), "CelebrationPopup");
    // Collecting uses up the waiting result. This is what makes the second tap below find nothing.
    EXPECT_FALSE(ZurEraRewardHelper::ShouldShowResults());

    // The popup has to go first, or it would take the second tap in place of the button.
    controller->ClosePopup();
    Frames(2);
    // No change was reported yet, so the element still stands.
    ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, button->gameObject());
    Tap(centre);
    Frames(2);
    // Both numbers stay where the first tap left them: the three friends are not counted again and
    // the queue still holds one reward.
    EXPECT_EQ(StatTools::GetValue(Stat::ZurEraFriendsBeaten), beatenBefore + 3);
    EXPECT_EQ(RewardManager::rewardsToUnlockCount(), 1);
    // The text is matched as it stands in the log, spelling included, so changing the message
    // means changing this line too.
    EXPECT_TRUE(log->Contains(engine::LogType::Error, "Torunament is null or doesn't have a result."));
}

// Opening the screen makes one request, either a fetch or a refresh. A fetch needs a known result
// together with a next fetch time that is set and has passed; each other combination falls back to
// a refresh.
TEST_F(ZurEraScreenTest, DataIsFetchedOnlyForAKnownResultPastItsNextFetchTime) {
    struct Case {
        const char* name;
        bool result;
        DateTime nextFetch;
        int fetches;
        int refreshes;
    };
    // The clock stands at 24 December 12:00, so 11:00 has passed and 13:00 is ahead. MinValue also
    // lies in the past but means no time is set, hence a refresh and not a fetch.
    const Case cases[] = {
        {"result known, next fetch passed", true, At(24, 11), 1, 0},
        {"result known, next fetch ahead", true, At(24, 13), 0, 1},
        {"result known, no next fetch time", true, DateTime::MinValue(), 0, 1},
        {"no result yet, next fetch passed", false, At(24, 11), 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.HoldDivisions(kFive, {}, c.result, "2026-12-21T12:00:00");
        manager.nextFetch = c.nextFetch;
        // The counters run on across cases, so they start from zero before each visit.
        manager.fetches = manager.refreshes = 0;
        // Leaves the tournament screen of the case before, so that Open is a new visit and makes
        // its request again.
        controller->PushScreen("FrontScreen");
        Frames(3);
        ASSERT_NE(Open(), nullptr);
        EXPECT_EQ(manager.fetches, c.fetches);
        EXPECT_EQ(manager.refreshes, c.refreshes);
    }
}

// Checks that a row's picture follows the manager's event for that player. The picture is put on
// the profile first and the event raised afterwards, so each step shows whether the event, and not
// the data alone, caused the change.
TEST_F(ZurEraScreenTest, ADownloadedPictureRefreshesTheRowOfItsPlayer) {
    manager.ownScore = 300;
    manager.HoldDivisions(kFive, {{"a", 800}, {"b", 700}});
    for (const char* key : {"a", "b"}) {
        auto profile = std::make_shared<FacebookProfile>();
        profile->id = key;
        profile->name = key;
        // The profiles are given before the screen opens, so the rows are built for players who
        // have a profile but no picture yet.
        manager.registry[key]->SetFacebookProfile(profile);
    }
    ZurEraOnlineScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    Report();
    // The row on screen showing the player.
    auto viewOf = [&](const std::string& key) -> ZurEraPlayerCell* {
        // The recycler keeps live rows only for what is in view, so a player scrolled away has
        // none and the lookup gives null.
        for (const auto& cell : screen->parts._zurEraListView->recycler()->activeContainers) {
            engine::GameObject* instance = cell->prefabInstance.get();
            // A live container may have no instance or may show something other than a player,
            // such as a header. Both are passed over, as is the local player's row.
            auto* view = instance ? instance->GetComponent<ZurEraPlayerCell>() : nullptr;
            if (view && view->player && !view->isLocalUser && view->player->publicKey() == key) return view;
        }
        return nullptr;
    };
    // Scrolled to the own row: the first player's row is off screen, the second's on it.
    ASSERT_EQ(viewOf("a"), nullptr);
    ZurEraPlayerCell* b = viewOf("b");
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->_picture->mainTexture(), nullptr);

    // The manager hands over the player whose picture came.
    auto picture = std::make_shared<engine::Texture2D>(4, 4);
    manager.registry["a"]->facebookProfile()->image = picture;
    manager.info.Invoke(PlayerInfoChangedEventArgs{manager.registry["a"].get()});
    EXPECT_EQ(b->_picture->mainTexture(), nullptr) << "another player's picture";
    manager.registry["b"]->facebookProfile()->image = picture;
    // The second player's picture is already on the profile here, yet the row stays empty: an
    // event without a player refreshes nothing, and the row does not look for the picture by
    // itself.
    manager.info.Invoke(PlayerInfoChangedEventArgs{}); // nobody: nothing
    EXPECT_EQ(b->_picture->mainTexture(), nullptr);
    manager.info.Invoke(PlayerInfoChangedEventArgs{manager.registry["b"].get()});
    EXPECT_EQ(b->_picture->mainTexture(), picture);
    controller->PushScreen("FrontScreen");
    Frames(3);
}

// Opening scrolls the list only when the own row would otherwise lie too far down. Both directions
// are checked, since a list that always scrolled would pass the second case alone.
TEST_F(ZurEraScreenTest, TheListScrollsToALowOwnRowAndStaysAtTheTopForOneNearIt) {
    struct Case {
        const char* name;
        int ownScore;
        std::vector<std::pair<std::string, int>> players;
        int ownIndex;
        bool scrolled;
    };
    // The index counts list entries, not players. With 2000 points only the header stands above
    // the own row, giving index 1. With 300 points seven entries stand above it: the four better
    // players and three that are not players.
    const Case cases[] = {
        {"own row first under the first header", 2000, {{"a", 800}}, 1, false},
        {"own row under four better players", 300, {{"a", 900}, {"b", 800}, {"c", 700}, {"d", 600}}, 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.ownScore = c.ownScore;
        manager.HoldDivisions(kFive, c.players);
        ZurEraOnlineScreen* screen = Open();
        ASSERT_NE(screen, nullptr);
        Report();
        EXPECT_EQ(screen->GetMyIndexInTheList(), c.ownIndex);
        // The index of the first row in view is 0 for a list resting at its top and greater once
        // it has scrolled.
        EXPECT_EQ(screen->parts._zurEraListView->firstContainerDataIndex() > 0, c.scrolled)
            << screen->parts._zurEraListView->firstContainerDataIndex();
        // Rebuilds the whole fixture so that the next case opens a fresh screen with no scroll
        // position left over. SetUp follows even after the last case, because the framework runs
        // its own TearDown at the end. The screen pointer is dead from here on.
        TearDown();
        SetUp();
    }
}

// The mark on the controller silences the screen's requests both on opening and on resuming the
// application, and it lasts until the screen is left.
TEST_F(ZurEraScreenTest, JustPaidOutShowsNoOverlayAndAsksForNothing) {
    manager.HoldDivisions(kFive, {});
    // Has to be set before Open, since the request it holds back is made while the screen opens.
    controller->justPaidOutZurEra = true;
    ZurEraOnlineScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FALSE(OverlayShown(*screen));
    // Neither counter goes below zero, so a sum of 0 means that neither kind of request was made.
    EXPECT_EQ(manager.refreshes + manager.fetches, 0);
    UIScreenController::OnApplicationResumed.Invoke();
    Frames(1);
    EXPECT_FALSE(OverlayShown(*screen));
    EXPECT_EQ(manager.refreshes + manager.fetches, 0);
    controller->PushScreen("FrontScreen");
    Frames(3);
    EXPECT_FALSE(controller->justPaidOutZurEra) << "leaving the screen drops the mark";
}

// The offline panel's try-again group is a column: the tap's text stands under the
// problem's, the column's spacing apart, both centred on the panel.
TEST_F(ZurEraScreenTest, TheTryAgainGroupStandsInAColumnCentredOnThePanel) {
    ZurEraOnlineScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    Report();
    ZurEraOfflineStateHelper* panel = OfflinePanel(*screen);
    ASSERT_EQ(panel->state(), ZurEraOfflineStateHelper::OfflineState::TryAgain);
    const engine::ui::Label* problem = panel->_tryAgainDescriptionLabel.get();
    const engine::ui::Label* tap = panel->_tryAgainButtonLabel.get();
    // A label's position is its centre, so its edges lie half a height away. The height is cast
    // before halving so that an odd one keeps its half.
    const float problemBottom = problem->transform()->localPosition().y - static_cast<float>(problem->height()) / 2;
    const float tapTop = tap->transform()->localPosition().y + static_cast<float>(tap->height()) / 2;
    // The column's spacing. Labels that overlapped would give a negative gap here.
    EXPECT_FLOAT_EQ(problemBottom - tapTop, 6.0f);
    const float top = problem->transform()->localPosition().y + static_cast<float>(problem->height()) / 2;
    const float bottom = tap->transform()->localPosition().y - static_cast<float>(tap->height()) / 2;
    // Around the panel's middle the two outer edges cancel out. Two labels 20 high with the gap of
    // 6 make a column of 46, from 23 down to -23, which sums to 0.
    EXPECT_FLOAT_EQ(top + bottom, 0.0f) << "centred on the panel";
}

// ---- banner

class ZurEraBannerTest : public ZurEraScreenTest {
protected:
    // Builds the banner by itself with just its two labels, so its texts can be tested without
    // opening a screen. The labels are in place before a test calls InitNormalState, which writes
    // to them. Each call makes a new banner and leaves earlier ones in the scene.
    ZurEraNormalStateHelper* Banner() {
        engine::GameObject* object = engine::GameObject::Create("Banner");
        auto* banner = object->AddComponent<ZurEraNormalStateHelper>();
        banner->_leftLabel = engine::GameObject::Create("Left")->AddComponent<engine::ui::Label>();
        banner->_rightLabel = engine::GameObject::Create("Right")->AddComponent<engine::ui::Label>();
        return banner;
    }
};

// Pins the limits at which the right text changes its form: whole days from a day upwards, a clock
// below that, and after the end a countdown, a plain "soon" or the wait for results.
TEST_F(ZurEraBannerTest, RightTextByTimeLeftAndState) {
    using T = ZurEraNormalStateHelper::NormalStateType;
    struct Case {
        const char* name;
        DateTime now;
        int ownScore;
        DateTime nextFetch;
        T state;
        std::string right;
    };
    // The end HoldDivisions gives a tournament when none is passed. The cases are reckoned from
    // it, so the two must agree.
    const DateTime end = At(28, 12);
    // Days are cut to whole ones: 25 hours give 1 and the singular text, 73 hours give 3. After
    // the end the countdown keeps counting hours past 24 and runs up to 100 hours inclusive: at
    // end + 1 h a fetch at end + 101 h reads 100:00:00, and one second more turns it to "soon".
    // With a score above zero the player waits for results instead.
    const Case cases[] = {
        {"25 hours", end - TimeSpan::FromHours(25), 0, DateTime::MaxValue(), T::Ongoing,
         "[B6CCE0]1[-] " + Text("ZURERA_STATE_DAYS_LEFT_SINGLE")},
        {"3 days", end - TimeSpan::FromHours(73), 0, DateTime::MaxValue(), T::Ongoing,
         "[B6CCE0]3[-] " + Text("ZURERA_STATE_DAYS_LEFT")},
        {"23:05:09", end - TimeSpan(0, 23, 5, 9), 0, DateTime::MaxValue(), T::Ongoing,
         "[B6CCE0]23:05:09[-] " + Text("ZURERA_STATE_TIME_LEFT")},
        {"over, next in 100 h", end + TimeSpan::FromHours(1), 0, end + TimeSpan::FromHours(101), T::Over,
         Text("ZURERA_STATE_NEXT_IN") + " [B6CCE0]100:00:00[-]"},
        {"over, next in 100 h and 1 s", end + TimeSpan::FromHours(1), 0,
         end + TimeSpan::FromHours(101) + TimeSpan::FromSeconds(1), T::Over, Text("ZURERA_STATE_NEXT_SOON")},
        {"past the end with a score", end + TimeSpan::FromHours(1), 5, DateTime::MaxValue(), T::WaitingForResults,
         Text("ZURERA_STATE_WAIT_FOR_RESULTS")},
        {"past the end without a score", end + TimeSpan::FromHours(1), 0, DateTime::MaxValue(), T::Over,
         Text("ZURERA_STATE_NEXT_SOON")},
    };
    manager.HoldDivisions(kFive, {});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clock, score and next fetch time are set before InitNormalState, which works out the
        // state and the texts from them at once.
        clock.SetUtcTicks(c.now.Ticks());
        manager.ownScore = c.ownScore;
        manager.nextFetch = c.nextFetch;
        ZurEraNormalStateHelper* banner = Banner();
        banner->InitNormalState();
        EXPECT_EQ(banner->currentState(), c.state);
        EXPECT_EQ(banner->_rightLabel->text(), c.right);
        EXPECT_EQ(banner->_leftLabel->text(), TextFormat("ZURERA_WEEK_TITLE", 52));
    }
}

// No one calls InitNormalState again at the end, so the banner has to notice it in its own frame
// update. The score decides where it goes: 0 leads to Over, 7 to WaitingForResults.
TEST_F(ZurEraBannerTest, TheFirstFrameAfterTheEndSwitchesState) {
    manager.HoldDivisions(kFive, {});
    for (const int score : {0, 7}) {
        SCOPED_TRACE(score);
        manager.ownScore = score;
        clock.SetUtcTicks((At(28, 12) - TimeSpan::FromSeconds(1)).Ticks());
        ZurEraNormalStateHelper* banner = Banner();
        banner->InitNormalState();
        Frame();
        ASSERT_EQ(banner->currentState(), ZurEraNormalStateHelper::NormalStateType::Ongoing);
        clock.SetUtcTicks((At(28, 12) + TimeSpan::FromSeconds(1)).Ticks());
        Frame();
        EXPECT_EQ(banner->currentState(), score > 0 ? ZurEraNormalStateHelper::NormalStateType::WaitingForResults
                                                    : ZurEraNormalStateHelper::NormalStateType::Over);
        // The text has to change in the same frame as the state, with no countdown left standing
        // at zero.
        EXPECT_EQ(banner->_rightLabel->text().find("00:00:00"), std::string::npos);
        // Switched off so that it no longer updates while the next pass turns the clock back and
        // tests a banner of its own.
        banner->gameObject()->SetActive(false);
    }
}

TEST_F(ZurEraBannerTest, TheClockTurnsWhenTheTimeLeftCrossesASecondNotTheClocksOwnSecond) {
    // The targets lie half a second past a whole second: the time left turns mid-way
    // through a second of the clock.
    const DateTime target = At(28, 12) + TimeSpan::FromMilliseconds(500);
    struct Case {
        const char* name;
        std::string end;
        DateTime nextFetch;
        std::string before, after;
    };
    // The same crossing is tried on both countdowns. The first counts to a tournament end at
    // 12:00:00.5; the second has an end long past and counts to a next fetch at that same moment.
    const Case cases[] = {
        {"ongoing", "2026-12-28T12:00:00.5", DateTime::MaxValue(),
         "[B6CCE0]00:00:02[-] " + Text("ZURERA_STATE_TIME_LEFT"),
         "[B6CCE0]00:00:01[-] " + Text("ZURERA_STATE_TIME_LEFT")},
        {"over, the next one close", "2026-12-21T12:00:00", target,
         Text("ZURERA_STATE_NEXT_IN") + " [B6CCE0]00:00:02[-]", Text("ZURERA_STATE_NEXT_IN") + " [B6CCE0]00:00:01[-]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        manager.HoldDivisions(kFive, {}, false, c.end);
        manager.nextFetch = c.nextFetch;
        // With 2.1 s left the clock reads 00:00:02, because the fraction is dropped.
        clock.SetUtcTicks((target - TimeSpan::FromMilliseconds(2100)).Ticks()); // 11:59:58.4
        ZurEraNormalStateHelper* banner = Banner();
        banner->InitNormalState();
        EXPECT_EQ(banner->_rightLabel->text(), c.before);
        // The clock's own second is 58 before and after this frame, so a banner that redrew only
        // when that second changed would still show 00:00:02.
        Frame(0.2); // 11:59:58.6: 1.9 s left
        EXPECT_EQ(banner->_rightLabel->text(), c.after);
        banner->gameObject()->SetActive(false);
    }
}

// The manager drops the tournament it replaces: the banner must not read it after that.
TEST_F(ZurEraBannerTest, ABannerLeavesATournamentTheManagerReplacedAlone) {
    manager.HoldDivisions(kFive, {}, false, "2026-12-28T12:00:00", 52);
    clock.SetUtcTicks((At(28, 12) - TimeSpan::FromSeconds(1)).Ticks());
    ZurEraNormalStateHelper* banner = Banner();
    banner->InitNormalState();
    Frame();
    ASSERT_EQ(banner->currentState(), ZurEraNormalStateHelper::NormalStateType::Ongoing);
    // A copy of the text, to compare with after the replacement.
    const std::string shown = banner->_rightLabel->text();
    // Kept alive here only so that a read of it shows as a state change.
    std::unique_ptr<Tournament> replaced = std::move(manager.held);
    // The new tournament ends a week later than the old one, so a banner that read it unasked
    // would also show, through a different time left.
    manager.HoldDivisions(kFive, {}, false, "2027-01-04T12:00:00", 53);
    // One second past the old end: a banner still reading the old tournament would leave Ongoing
    // in the next frame.
    clock.SetUtcTicks((At(28, 12) + TimeSpan::FromSeconds(1)).Ticks());
    Frame();
    EXPECT_EQ(banner->currentState(), ZurEraNormalStateHelper::NormalStateType::Ongoing);
    EXPECT_EQ(banner->_rightLabel->text(), shown);
    // The host hands the new one over.
    banner->InitNormalState();
    EXPECT_EQ(banner->_leftLabel->text(), TextFormat("ZURERA_WEEK_TITLE", 53));
    // The banner now follows week 53, whose end is almost seven days off, so this frame keeps it
    // Ongoing although the old end has passed.
    Frame();
    EXPECT_EQ(banner->currentState(), ZurEraNormalStateHelper::NormalStateType::Ongoing);
    banner->gameObject()->SetActive(false);
}

// ---- medal reveal

class ZurEraMedalTest : public ZurEraScreenTest {
protected:
    // Makes a row by hand with only the parts that the medal and name tests look at. Its other
    // parts are not set here, so these tests do not cover them; the row tests further down use the
    // screen's own prefab for that.
    ZurEraPlayerCell* Cell() {
        engine::GameObject* row = engine::GameObject::Create("Row");
        auto* cell = row->AddComponent<ZurEraPlayerCell>();
        auto sprite = [&](const char* name) {
            engine::GameObject* o = engine::GameObject::Create(name);
            o->transform()->SetParent(row->transform(), false);
            return o->AddComponent<engine::ui::Sprite>();
        };
        cell->_medal = sprite("Medal");
        cell->_glow = sprite("Glow");
        cell->_flag = sprite("Flag");
        cell->_shadow = sprite("Shadow");
        engine::GameObject* name = engine::GameObject::Create("Name");
        name->transform()->SetParent(row->transform(), false);
        cell->_name = name->AddComponent<engine::ui::Label>();
        return cell;
    }
};

// The own row reveals the final medal once and notes it in the save. For week 52 the mark stored
// is 53, one past the week: 52 means the medal was shown while only the week itself counted, so
// the final one is still revealed, while 53 means it is done.
TEST_F(ZurEraMedalTest, TheOwnRowRevealsTheWeeksFinalMedalOnce) {
    struct Case {
        const char* name;
        int lastShown;
        bool pending;
        bool reveals;
        int storedAfter;
    };
    // A finished week 52 with its result; the player scored 300 (silver band index 1).
    const Case cases[] = {
        {"never shown", -1, false, true, 53},
        {"shown for the week", 52, false, true, 53},
        {"shown for the final result", 53, false, false, 53},
        {"a result waiting hides the medal", -1, true, false, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The tournament ended on 21 December and the clock stands at the 24th, so the week is
        // over and its result known.
        manager.HoldDivisions(kFive, {}, true, "2026-12-21T12:00:00", 52);
        manager.ownScore = 300;
        ZurEraSave::SetLastWeekMedalWasShown(c.lastShown);
        ZurEraSave::SetPendingZurEraResultID(c.pending ? "dk-52" : "");
        Player own;
        own.SetScore(300);
        ZurEraPlayerCell* cell = Cell();
        cell->InitCell(&own, true, 2, true);
        // While a result waits to be collected the row keeps the medal hidden, so that it does not
        // give the result away.
        EXPECT_EQ(cell->_medal->gameObject()->activeSelf(), !c.pending);
        if (!c.pending) {
            EXPECT_EQ(cell->_medal->spriteName(), "icon_gold_medal");
        }
        EXPECT_EQ(cell->AnimateMedalIfNeeded(), c.reveals);
        // The row with a waiting result neither reveals nor stores, so its mark stays at -1 and
        // the reveal can still come later.
        EXPECT_EQ(ZurEraSave::lastWeekMedalWasShown(), c.storedAfter);
        if (c.reveals) {
            Frame();
            EXPECT_TRUE(cell->_glow->gameObject()->activeSelf());
            // Long enough for the reveal to run out. The glow was seen lit one frame in, so
            // finding it dark here means it ended and not that it never began.
            Frames(150);
            EXPECT_FALSE(cell->_glow->gameObject()->activeSelf()) << "the reveal ends hidden";
        }
    }
}

// The flag and its shadow go together. They stay off for "dk" and come on for "se", whether
// written in capitals or not.
TEST_F(ZurEraMedalTest, TheFlagShowsOnlyForAMedalOfAnotherCountry) {
    manager.HoldDivisions(kFive, {});
    for (const auto& [country, flag] : {std::pair{"dk", false}, std::pair{"SE", true}, std::pair{"se", true}}) {
        SCOPED_TRACE(country);
        ZurEraPlayerCell* cell = Cell();
        // The rank passed here counts from 0, with diamond first, so the 4 further down is already
        // past the last medal.
        cell->SetMedalForRank(0, country);
        EXPECT_EQ(cell->_medal->spriteName(), "icon_diamond_medal");
        EXPECT_EQ(cell->_glow->spriteName(), "icon_diamond_medal_glow");
        EXPECT_EQ(cell->_flag->gameObject()->activeSelf(), flag);
        EXPECT_EQ(cell->_shadow->gameObject()->activeSelf(), flag);
    }
    ZurEraPlayerCell* cell = Cell();
    cell->SetMedalForRank(4, "se");
    EXPECT_FALSE(cell->_medal->gameObject()->activeSelf()) << "no medal past bronze";
}

// Being the local player outweighs the record: the own row shows the self reference even when a
// profile carries another name. For others the profile's name is used, and the anonymous alias
// when there is no profile.
TEST_F(ZurEraMedalTest, ARowNamesItsPlayer) {
    manager.HoldDivisions(kFive, {});
    struct Case {
        const char* name;
        bool local;
        std::optional<std::string> profileName;
        std::string shown;
    };
    // Without a social manager nobody is signed in: the own row is the player themself.
    const Case cases[] = {
        {"own row, whatever its record holds", true, "Stale", Text("PLAYER_SELF_REFERENCE")},
        {"own row without a profile", true, std::nullopt, Text("PLAYER_SELF_REFERENCE")},
        {"someone with a profile", false, "Bo", "Bo"},
        {"someone without a profile", false, std::nullopt, Text("ZURERA_ANONYMOUS_PLAYER_ALIAS")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Player player;
        player.SetScore(300);
        if (c.profileName) {
            auto profile = std::make_shared<FacebookProfile>();
            profile->id = "501";
            profile->name = *c.profileName;
            player.SetFacebookProfile(profile);
        }
        ZurEraPlayerCell* cell = Cell();
        cell->InitCell(&player, true, 2, c.local);
        EXPECT_EQ(cell->_name->text(), c.shown);
    }
}

// ---- the rows' colours and texts, from the screen's own row templates

class ZurEraRowsTest : public ZurEraScreenTest {
protected:
    // Opens the real screen only to reach the row prefabs it carries. If it does not open, the
    // assertion here is fatal and the framework skips the test body, so the tests may use the
    // pointer without checking it.
    void SetUp() override {
        ZurEraScreenTest::SetUp();
        manager.HoldDivisions(kFive, {});
        screen = Open();
        ASSERT_NE(screen, nullptr);
    }
    // Works on a copy, so what a test paints or writes does not reach the prefab the next case
    // starts from. Gives null when the prefab's top object lacks the component.
    template <class T>
    T* Make(const engine::Ref<engine::GameObject>& prefab) {
        return engine::Instantiate(prefab.get())->GetComponent<T>();
    }
    ZurEraOnlineScreen* screen = nullptr;
};

// Each header is painted and filled with stale values first, so the test sees which parts
// InitHeader sets and which it leaves alone.
TEST_F(ZurEraRowsTest, RankHeadersNameTheirGroupAndShowTheBestScoreBelowTheTop) {
    namespace C = ZurEraColors;
    const engine::Color untouched{0.25f, 0.5f, 0.75f, 1};
    struct Case {
        int rank;
        int best;
        bool titleShown;
        std::string title;
        engine::Color titleColour, shadow, background;
        bool bestShown;
        std::string bestText;
    };
    // The top group never shows a best score. A best of -1 keeps the label on but empty, while 0
    // is a real score and is written out. Rank 7 hides its title and uses the colours of the 40
    // group; rank 11 lies outside the groups and leaves the colours as they were.
    const Case cases[] = {
        {1, 900, true, Text("ZURERA_RANK_1_TITLE"), C::ZURERA_RANK_HEADER_00_TITLE_COLOUR,
         C::ZURERA_RANK_HEADER_00_TITLE_SHADOW_COLOUR, C::ZURERA_RANK_HEADER_00_BACKGROUND_COLOUR, false, ""},
        {2, -1, true, Text("ZURERA_RANK_2_TITLE"), C::ZURERA_RANK_HEADER_10_TITLE_COLOUR,
         C::ZURERA_RANK_HEADER_10_TITLE_SHADOW_COLOUR, C::ZURERA_RANK_HEADER_10_BACKGROUND_COLOUR, true, ""},
        {3, 0, true, Text("ZURERA_RANK_3_TITLE"), C::ZURERA_RANK_HEADER_20_TITLE_COLOUR,
         C::ZURERA_RANK_HEADER_20_TITLE_SHADOW_COLOUR, C::ZURERA_RANK_HEADER_20_BACKGROUND_COLOUR, true,
         TextFormat("ZURERA_RANK_BEST", 0)},
        {4, 50, true, Text("ZURERA_RANK_4_TITLE"), C::ZURERA_RANK_HEADER_30_TITLE_COLOUR,
         C::ZURERA_RANK_HEADER_30_TITLE_SHADOW_COLOUR, C::ZURERA_RANK_HEADER_30_BACKGROUND_COLOUR, true,
         TextFormat("ZURERA_RANK_BEST", 50)},
        {7, 10, false, "", C::ZURERA_RANK_HEADER_40_TITLE_COLOUR, C::ZURERA_RANK_HEADER_40_TITLE_SHADOW_COLOUR,
         C::ZURERA_RANK_HEADER_40_BACKGROUND_COLOUR, true, TextFormat("ZURERA_RANK_BEST", 10)},
        {11, 10, true, "", untouched, untouched, untouched, true, TextFormat("ZURERA_RANK_BEST", 10)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rank);
        auto* header = Make<RankHeader>(screen->parts._rankHeaderPrefab);
        ASSERT_NE(header, nullptr);
        header->SetColors(untouched, untouched, untouched);
        header->_title->SetText("stale");
        header->_rankMedal->SetText("stale");
        header->InitHeader(c.rank, c.best);
        EXPECT_EQ(header->_title->gameObject()->activeSelf(), c.titleShown);
        // A hidden title may keep its old text, so its text is compared only when it can be seen.
        if (c.titleShown) {
            EXPECT_EQ(header->_title->text(), c.title);
        }
        // The medal label gets the same text as the title but stays hidden for each of these
        // ranks, and it is emptied when there is no title.
        EXPECT_EQ(header->_rankMedal->text(), c.title);
        EXPECT_FALSE(header->_rankMedal->gameObject()->activeSelf());
        EXPECT_EQ(header->_title->color(), c.titleColour);
        EXPECT_EQ(header->_best->color(), c.titleColour);
        EXPECT_EQ(header->_title->effectColor(), c.shadow);
        EXPECT_EQ(header->_background->color(), c.background);
        EXPECT_EQ(header->_backgroundCorners->color(), c.background);
        EXPECT_EQ(header->_best->gameObject()->activeSelf(), c.bestShown);
        EXPECT_EQ(header->_best->text(), c.bestText);
    }
}

// A player's row takes its colour from its group and its light or dark turn, unless it is the own
// row, which has one colour of its own. An empty row knows only its rank and takes the group's
// dark colour.
TEST_F(ZurEraRowsTest, RowsTakeTheirGroupsColourAndTheOwnRowItsOwn) {
    namespace C = ZurEraColors;
    struct Case {
        int rank;
        bool local;
        bool dark;
        engine::Color row;
        engine::Color empty;
    };
    // Ranks 5 and 10 share the 40 group. Ranks 0 and 11 lie outside the range and get that group's
    // dark colour even when light is asked for. In the last two cases the own colour holds for
    // both turns, while the empty row beside it keeps to the group.
    const Case cases[] = {
        {1, false, true, C::ZURERA_PLAYER_BACKGOURD_00_DARK_COLOUR, C::ZURERA_PLAYER_BACKGOURD_00_DARK_COLOUR},
        {1, false, false, C::ZURERA_PLAYER_BACKGOURD_00_LIGHT_COLOUR, C::ZURERA_PLAYER_BACKGOURD_00_DARK_COLOUR},
        {2, false, false, C::ZURERA_PLAYER_BACKGOURD_10_LIGHT_COLOUR, C::ZURERA_PLAYER_BACKGOURD_10_DARK_COLOUR},
        {3, false, true, C::ZURERA_PLAYER_BACKGOURD_20_DARK_COLOUR, C::ZURERA_PLAYER_BACKGOURD_20_DARK_COLOUR},
        {4, false, false, C::ZURERA_PLAYER_BACKGOURD_30_LIGHT_COLOUR, C::ZURERA_PLAYER_BACKGOURD_30_DARK_COLOUR},
        {5, false, false, C::ZURERA_PLAYER_BACKGOURD_40_LIGHT_COLOUR, C::ZURERA_PLAYER_BACKGOURD_40_DARK_COLOUR},
        {10, false, true, C::ZURERA_PLAYER_BACKGOURD_40_DARK_COLOUR, C::ZURERA_PLAYER_BACKGOURD_40_DARK_COLOUR},
        {11, false, false, C::ZURERA_PLAYER_BACKGOURD_40_DARK_COLOUR, C::ZURERA_PLAYER_BACKGOURD_40_DARK_COLOUR},
        {0, false, false, C::ZURERA_PLAYER_BACKGOURD_40_DARK_COLOUR, C::ZURERA_PLAYER_BACKGOURD_40_DARK_COLOUR},
        {2, true, false, C::ZURERA_ME_PLAYER_BACKGROUND_COLOUR, C::ZURERA_PLAYER_BACKGOURD_10_DARK_COLOUR},
        {7, true, true, C::ZURERA_ME_PLAYER_BACKGROUND_COLOUR, C::ZURERA_PLAYER_BACKGOURD_40_DARK_COLOUR},
    };
    // One player serves all cases: the colour depends on the rank handed to InitCell, not on this
    // score.
    Player player;
    player.SetScore(40);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rank) + (c.local ? " own" : "") + (c.dark ? " dark" : " light"));
        auto* row = Make<ZurEraPlayerCell>(screen->parts._playerPrefab);
        ASSERT_NE(row, nullptr);
        row->InitCell(&player, c.dark, c.rank, c.local);
        EXPECT_EQ(row->_background->color(), c.row);
        auto* empty = Make<ZurEraEmptyCell>(screen->parts._emptyCell);
        ASSERT_NE(empty, nullptr);
        empty->InitCell(c.rank);
        EXPECT_EQ(empty->background->color(), c.empty);
    }
}

// The name gets the room left of the score, less the widths of the medal and the flag even when
// they are hidden. Both sides are checked: the name must not reach the score, and it must not be
// cut much shorter than needed.
TEST_F(ZurEraRowsTest, ALongNameIsCutShortOfTheScoreCountingHiddenMedalAndFlag) {
    auto* row = Make<ZurEraPlayerCell>(screen->parts._playerPrefab);
    ASSERT_NE(row, nullptr);
    // One word, so that the cut falls within it rather than at a space.
    const std::string longName = "Bartholomewmaximilianfitzgeraldworthington";
    Player player;
    player.SetScore(123456);
    auto profile = std::make_shared<FacebookProfile>();
    profile->id = "501";
    profile->name = longName;
    player.SetFacebookProfile(profile);
    row->InitCell(&player, false, 5, false);
    ASSERT_FALSE(row->_medal->gameObject()->activeSelf()) << "no medal, yet its width counts";
    // The score is placed by its right edge, so its width is taken off to find the left one, and
    // the spacing after that gives the furthest point the name's side may reach.
    const float scoreLeft = row->_score->transform()->localPosition().x - static_cast<float>(row->_score->width()) -
                            static_cast<float>(ZurEraPlayerCell::SCORE_SPACING);
    // The name is placed by its left edge and grows to the right; the medal and the flag are
    // counted after it.
    const float nameRight = row->_name->transform()->localPosition().x + static_cast<float>(row->_name->width()) +
                            static_cast<float>(row->_medal->width()) + static_cast<float>(row->_flag->width());
    EXPECT_LE(nameRight, scoreLeft + 0.5f);
    // With a limit of 400, the right edge has to lie above 388 and at 400.5 or less.
    EXPECT_GT(nameRight, scoreLeft - 12.0f) << "cut to the width left, not further";
    const std::string shown = row->_name->text();
    EXPECT_FALSE(shown.empty());
    EXPECT_LT(shown.size(), longName.size());
    // Searching backwards from position 0 can only match at the start, so this asks that the shown
    // text is a plain beginning of the name with nothing added, such as dots.
    EXPECT_EQ(longName.rfind(shown, 0), 0u) << shown;
    // After the cut the label is back to sizing itself by its text, which the width read above
    // relies on.
    EXPECT_EQ(row->_name->overflowMethod(), engine::ui::Overflow::ResizeFreely);

    // The player shares this profile record, so a new name in it reaches the row through Refresh
    // alone, without another InitCell. It also shows that an earlier cut does not stick to a later
    // short name.
    profile->name = "Bo";
    row->Refresh();
    EXPECT_EQ(row->_name->text(), "Bo") << "a short name stays whole";
}

// ---- the social-login banner below the standings

class Social : public ISocialNetwork {
public:
    // A social network under the test's control. A login is counted and its callback kept, but
    // none of these tests answers it, so a login once begun stays open. The logged-in flag changes
    // only through the test or a logout.
    bool facebookIsLoggedIn() const override { return loggedIn; }
    bool FacebookLogin(std::function<void(bool)> onComplete) override {
        ++logins;
        pending = std::move(onComplete);
        return true;
    }
    void FacebookLogout() override { loggedIn = false; }
    bool loggedIn = false;
    int logins = 0;
    std::function<void(bool)> pending;
};

// Adds what decides whether the login banner appears: a social network and the player's age. It
// starts from an adult who is logged out, with standings held, so the banner is due unless a test
// changes one of these.
class ZurEraPromotionTest : public ZurEraScreenTest {
protected:
    void SetUp() override {
        ZurEraScreenTest::SetUp();
        Born(1990);
        SocialNetwork::Install(&social);
        manager.ownScore = 300;
        manager.HoldDivisions(kFive, {{"a", 800}});
    }
    // The network is a member of this fixture and is taken out before the base shuts down. The age
    // record is static and would carry over into other tests, so it is reset as well.
    void TearDown() override {
        SocialNetwork::Remove(&social);
        ZurEraScreenTest::TearDown();
        Info::AgeRestriction::ResetForTests();
    }
    // Clears the old record before entering the new birthday and consent, so a test can change the
    // age after SetUp has set one.
    static void Born(int year) {
        Info::AgeRestriction::ResetForTests();
        Info::AgeRestriction::RegisterUserBirthday(::DateTime(year, 6, 15));
        Info::AgeRestriction::RegisterConsent(true);
    }
    static FacebookLoginButtonOnline* ButtonOf(ZurEraOnlineScreen& screen) {
        return screen.parts._facebookLoginContent->gameObject()->GetComponentInChildren<FacebookLoginButtonOnline>(
            true);
    }

    Social social;
};

// Follows the banner from its place below the list to the login it starts. The report comes first
// because the loading overlay would otherwise take the tap.
TEST_F(ZurEraPromotionTest, LoggedOutTheBannerShowsBelowTheListAndItsButtonLogsIn) {
    ZurEraOnlineScreen* screen = Open();
    ASSERT_NE(screen, nullptr);
    Report();
    ASSERT_EQ(screen->currentState(), ZurEraStates::Normal);
    engine::ui::Widget& promotion = *screen->parts._facebookLoginContent;
    // Asks for the whole chain of parents, since a banner switched on inside a hidden container
    // would not be seen.
    ASSERT_TRUE(promotion.gameObject()->activeInHierarchy());
    // The list ends above the banner: a banner 200 high lifts its lower edge by 200 plus the fixed
    // offset.
    EXPECT_EQ(screen->parts._scrollPanel->bottomAnchor.absolute,
              static_cast<float>(promotion.height()) + ZurEraOnlineScreen::kBottomOffsetOverPromotion);
    FacebookLoginButtonOnline* button = ButtonOf(*screen);
    ASSERT_NE(button, nullptr) << "the tournament's banner carries the online login button";
    EXPECT_EQ(button->loginButtonState(), FacebookLoginButtonOnline::LoginButtonState::Simple);
    EXPECT_EQ(button->_btnOverlayOffDefault->buttonType, ButtonType::Primary) << "tournament-specific, not game over";

    engine::GameObject* go = button->gameObject();
    const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*go);
    ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, go) << "something covers the login button";
    Tap(centre);
    Frames(2);
    EXPECT_EQ(social.logins, 1);
    // The network has not answered the login, so the button stays at Connecting and does not go
    // back to Simple.
    EXPECT_EQ(button->loginButtonState(), FacebookLoginButtonOnline::LoginButtonState::Connecting);
}

// Either reason alone is enough to drop the banner, so each case changes just one: the first is an
// adult who is logged in, the second a child who is logged out. The list then takes the room the
// banner would have had.
TEST_F(ZurEraPromotionTest, LoggedInOrAgeRestrictedThereIsNoBannerAndTheListReachesDown) {
    struct Case {
        const char* name;
        bool loggedIn;
        int born;
    };
    const Case cases[] = {{"logged in", true, 1990}, {"a child", false, 2020}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before Open, since the screen decides on the banner from them. Both are written in
        // each pass: SetUp goes back to the adult, but the network's flag outlives it.
        Born(c.born);
        social.loggedIn = c.loggedIn;
        ZurEraOnlineScreen* screen = Open();
        ASSERT_NE(screen, nullptr);
        Report();
        ASSERT_EQ(screen->currentState(), ZurEraStates::Normal);
        EXPECT_FALSE(screen->parts._facebookLoginContent->gameObject()->activeSelf());
        EXPECT_EQ(screen->parts._scrollPanel->bottomAnchor.absolute, ZurEraOnlineScreen::kBottomOffsetWithoutPromotion);
        // A fresh fixture for the next case; the closing SetUp pairs with the TearDown the
        // framework runs itself.
        TearDown();
        SetUp();
    }
}

} // namespace
