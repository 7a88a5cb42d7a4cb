// The high-score popup as the top bar opens it: its rows by state, the lock overlay
// starting at the anchor row, the login offered from it (a success pays the one-time
// reward, a refusal is undone at once) and the analytics event on closing.
#include "ui/social/leaderboard/LeaderboardPopup.h"

#include "ui/social/leaderboard/LeaderboardOnlineScreen.h"

#include "engine/animation/Animation.h"
#include "engine/rendering/Screen.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Widget.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/TextureWidget.h"
#include "platform/deviceutility/SafeArea.h"
#include "progression/hooks/SocialNetwork.h"
#include "progression/social/FacebookRewardsInfo.h"
#include "social/SocialManager.h"
#include "startup/HouseKeeper.h"
#include "startup/config/AgeRestriction.h"
#include "startup/hooks/SocialLoginState.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/UserSave.h"
#include "support/SafeAreaTestSupport.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/framework/slideins/SlideInTemplates.h"
#include "ui/social/login/FacebookLoginPromotion.h"
#include "ui/social/login/FbPromotionPopup.h"
#include "ui/social/login/FriendsLoginFBButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

// Plays both the login service and the source of the login state. Since one object answers for
// both, a test flips loggedIn once and whoever asks gets the same answer.
class Social : public ISocialNetwork, public ISocialLoginState {
public:
    bool facebookIsLoggedIn() const override { return loggedIn; }
    bool gamecenterIsLoggedIn() const override { return false; }
    // Counts the attempt before deciding, so refused logins show up in logins too. A refusal
    // returns false and drops the callback. An accepted login parks it in pending and leaves
    // loggedIn alone, so the test decides when the login completes and what the state is by then.
    bool FacebookLogin(std::function<void(bool)> onComplete) override {
        ++logins;
        if (!accepts) return false;
        pending = std::move(onComplete);
        return true;
    }
    void FacebookLogout() override { loggedIn = false; }
    bool loggedIn = false;
    bool accepts = true;
    int logins = 0;
    // Empty until a login has been accepted, and calling an empty std::function throws, so tests
    // check logins or facebookLoginRunning before they use it. A later accepted login replaces the
    // earlier callback.
    std::function<void(bool)> pending;
};

// Runs the real popup and screen through a screen controller with a fake social network. By
// default the player is an adult, logged out, with the default payout action in place; tests
// change these before opening the popup or screen.
class LeaderboardPopupTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        engine::Screen::SetResolution(1080, 1920);
        Adult();
        // The payout action outlives a popup, so it is put back here and again in TearDown; an
        // action left from another test could otherwise pay into this one.
        HouseKeeper::SetFacebookPayoutActionToDefault();
        // The fakes and the screen registrations are in place before the controller is set up and
        // the first screen is pushed.
        SocialNetwork::Install(&social);
        SocialLoginState::Install(&social);
        SlideInTemplates::Register();
        SocialScreens::Register();
        RegisterScreen("FrontScreen");
        // Counts each payout of the reward, whatever its type or amount. The handler captures
        // this, so the connection must not outlive the fixture.
        connections.push_back(FacebookRewardsInfo::OnFacebookRewardPaidOut.Subscribe(
            [this](FacebookRewardsInfo::FacebookRewardType, int32_t) { ++paid; }));
        Controller();
        // A screen to lie beneath the popup. Later tests push it again to leave the leaderboard
        // screen.
        controller->PushScreen("FrontScreen");
        Frames(2);
    }
    void TearDown() override {
        // A global flag, cleared here so that a test which turned it on does not change the login
        // state seen by the next.
        Globals::DEBUG_USE_DEBUG_LOGIN_STATE = false;
        SocialLoginState::Remove(&social);
        SocialNetwork::Remove(&social);
        HouseKeeper::SetFacebookPayoutActionToDefault();
        ScreenControllerTest::TearDown();
        // The registrations go after the base teardown, mirroring SetUp, where they are made
        // before the controller comes up.
        SocialScreens::Unregister();
        SlideInTemplates::Unregister();
        Info::AgeRestriction::ResetForTests();
    }
    // Resets first so that no earlier birthday or consent remains, which lets a test switch
    // between Adult and Child in either order.
    static void Adult() {
        Info::AgeRestriction::ResetForTests();
        Info::AgeRestriction::RegisterUserBirthday(::DateTime(1990, 6, 15));
        Info::AgeRestriction::RegisterConsent(true);
    }
    // Consent is registered here as well, so the birthday is the one thing that differs from Adult
    // and the restriction comes from age alone.
    static void Child() {
        Info::AgeRestriction::ResetForTests();
        Info::AgeRestriction::RegisterUserBirthday(::DateTime(2020, 1, 1));
        Info::AgeRestriction::RegisterConsent(true);
    }
    // Pushes the popup and lets three frames pass before the tests look at it. The object comes
    // from the controller's cache. The checks are EXPECT because gtest's ASSERT macros cannot be
    // used in a function that returns a value.
    LeaderboardPopup& Open() {
        controller->PushPopup(UIScreens::LEADERBOARD_POPUP);
        Frames(3);
        auto* popup = dynamic_cast<LeaderboardPopup*>(controller->GetScreenFromCache(UIScreens::LEADERBOARD_POPUP));
        EXPECT_NE(popup, nullptr);
        EXPECT_EQ(controller->GetCurrentPopupName(), UIScreens::LEADERBOARD_POPUP);
        return *popup;
    }
    // One letter per cell in list order, so an offline list reads "P" and twelve "D". A type that
    // is not named here falls through to H, the headers among them.
    static std::string Types(const LeaderboardPopup& popup) {
        std::string out;
        for (const LeaderboardCell& cell : popup.content().cells())
            out += cell.cellType == LeaderboardCellType::Player        ? 'P'
                   : cell.cellType == LeaderboardCellType::DummyFriend ? 'D'
                   : cell.cellType == LeaderboardCellType::Friend      ? 'F'
                   : cell.cellType == LeaderboardCellType::Space       ? 'S'
                                                                       : 'H';
        return out;
    }
    // Returns the first match by name, or null. Names repeat across the tree, as with the
    // LoginButton in both the banner and the reconnect bar, so tests that care which one they get
    // pass the nearer parent.
    engine::GameObject* Find(engine::GameObject& parent, const std::string& name) {
        for (engine::Transform* t : parent.GetComponentsInChildren<engine::Transform>(true))
            if (t->gameObject()->name() == name) return t->gameObject();
        return nullptr;
    }
    // Taps the screen at the object's centre as a finger would, after making sure the hit test
    // finds the object itself there. A failed ASSERT in here ends just this helper, so the calling
    // test goes on to its own checks.
    void TapNamed(LeaderboardPopup& popup, const std::string& name) {
        engine::GameObject* go = Find(*popup.gameObject(), name);
        ASSERT_NE(go, nullptr) << name;
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*go);
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, go) << "something covers " << name;
        Tap(centre);
        Frames(2);
    }
    // The rows the list shows in list order, as the row widgets read.
    static std::vector<std::string> ShownRanks(const LeaderboardPopup& popup) {
        // The recycler's active containers need not be in list order, so each text is kept with
        // its position index and the pairs are sorted by it. Rows without the friend helper, such
        // as spacers, are skipped. An entry reads "me 1" or "dummy 2".
        std::vector<std::pair<int32_t, std::string>> rows;
        for (const auto& c : popup._scrollView->recycler()->activeContainers)
            if (auto* row = c->prefabInstance->GetComponent<FriendHelperHighScore>())
                rows.emplace_back(c->positionIndex, (row->isLocalUser() ? "me"
                                                     : row->isDummy()   ? "dummy"
                                                                        : "friend") +
                                                        std::string(" ") + row->_friendRank->text());
        std::sort(rows.begin(), rows.end());
        std::vector<std::string> out;
        for (const auto& [top, text] : rows)
            out.push_back(text);
        return out;
    }

    Social social;
    int paid = 0;
};

TEST_F(LeaderboardPopupTest, RowsLockAndLoginOfferByState) {
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::string types;
        bool banner;
        bool lock;
    };
    // Offline, the player and twelve placeholders lie under the overlay with the banner shown. For
    // a child, or on the social network without friends, the player stands alone with neither.
    const Case cases[] = {
        {"offline", [] {}, "PDDDDDDDDDDDD", true, true},
        {"age-restricted", [] { Child(); }, "P", false, false},
        {"the debug login state counts as the social network, with no friends",
         [] { Globals::DEBUG_USE_DEBUG_LOGIN_STATE = true; }, "P", false, false},
    };
    for (const Case& c : cases) {
        // The cases share one fixture, so age and debug flag are set back before each arrange;
        // otherwise the child's restriction would still hold when the debug login state is tried.
        Adult();
        Globals::DEBUG_USE_DEBUG_LOGIN_STATE = false;
        c.arrange();
        LeaderboardPopup& popup = Open();
        EXPECT_EQ(Types(popup), c.types) << c.name;
        EXPECT_EQ(popup._facebookContent->activeSelf(), c.banner) << c.name;
        EXPECT_EQ(popup._lockContent->activeSelf(), c.lock) << c.name;
        // Closed before the next case, so that each one goes through a new showing of the popup.
        controller->ClosePopup();
        Frames(3);
    }
}

TEST_F(LeaderboardPopupTest, OfflineTheListShowsThePlayerThenThePlaceholdersUnderTheOverlay) {
    LeaderboardPopup& popup = Open();
    const std::vector<std::string> shown = ShownRanks(popup);
    // Guards the three indexes below. No exact count is expected, since the recycler's active
    // containers are the rows in use and not the whole list of 13.
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown[0], "me 1");
    // The unranked player shows rank 1 and does not use it up, so the placeholders start at 1 as
    // well.
    EXPECT_EQ(shown[1], "dummy 1");
    EXPECT_EQ(shown[2], "dummy 2");
    // The overlay starts at the player's row, its anchor.
    const engine::Transform* anchor = popup._overlaySizer->topAnchor.target.get();
    ASSERT_NE(anchor, nullptr);
    const FriendHelperHighScore* row = anchor->gameObject()->GetComponent<FriendHelperHighScore>();
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->isLocalUser());
}

TEST_F(LeaderboardPopupTest, ALoginFromThePopupPaysTheRewardOnceTheFriendsAreConsolidated) {
    OnboardingSave::SetIsTutorialCompleted(true);
    LeaderboardPopup& popup = Open();
    TapNamed(popup, "LoginButton");
    ASSERT_EQ(social.logins, 1);
    EXPECT_TRUE(popup.facebookLoginRunning());
    // Set before the callback runs, so code that asks for the login state during the callback
    // already finds the player logged in.
    social.loggedIn = true;
    social.pending(true);
    // Stands for the moment the friends have been consolidated. The payout hangs on this trigger,
    // and it also ends the popup's running login.
    HouseKeeper::TriggerActionForFacebookPayout(true);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(popup.facebookLoginRunning());
    // A second consolidation finds no login of this popup waiting, so the count stays at 1.
    HouseKeeper::TriggerActionForFacebookPayout(true);
    EXPECT_EQ(paid, 1);
}

TEST_F(LeaderboardPopupTest, ALoginRefusedAtOnceLeavesNoLoginRunningAndTheDefaultPayoutAction) {
    // The fake now returns false from FacebookLogin and keeps no callback, so the popup has
    // nothing to wait for and must undo its preparations by itself.
    social.accepts = false;
    LeaderboardPopup& popup = Open();
    TapNamed(popup, "LoginButton");
    EXPECT_EQ(social.logins, 1);
    EXPECT_FALSE(popup.facebookLoginRunning());
    // A consolidation afterwards goes to the default action, not to this popup.
    social.loggedIn = true;
    OnboardingSave::SetIsTutorialCompleted(true);
    HouseKeeper::TriggerActionForFacebookPayout(true);
    EXPECT_EQ(paid, 0);
}

TEST_F(LeaderboardPopupTest, ClosingLogsWhetherThePlayerLoggedInMeanwhile) {
    struct Case {
        bool atShow;
        bool atClose;
        const char* logged; // nullptr: nothing
    };
    // The event compares the state when the popup was shown with the state when it is closed: out
    // then in gives DidLogIn, in at both ends gives IsLoggedIn. A player who was logged in and is
    // not any more produces no event.
    const Case cases[] = {
        {false, false, "Highscore pop up FacebookStatus=DidNotLogin"},
        {false, true, "Highscore pop up FacebookStatus=DidLogIn"},
        {true, true, "Highscore pop up FacebookStatus=IsLoggedIn"},
        {true, false, nullptr},
    };
    for (const Case& c : cases) {
        // Must be set before Open, because that is the state the popup compares with later. The
        // popup is opened once per case, so it also has to take this state anew at each showing.
        social.loggedIn = c.atShow;
        Open();
        social.loggedIn = c.atClose;
        // Drops what opening the popup may have logged, so that the events read below come from
        // closing it.
        analytics.events.clear();
        TapNamed(*dynamic_cast<LeaderboardPopup*>(controller->GetScreenFromCache(UIScreens::LEADERBOARD_POPUP)),
                 "CloseButton");
        Frames(2);
        std::vector<std::string> popupEvents;
        // Other analytics may be logged around the close; just those with the popup's prefix are
        // compared, and exactly one is expected where the table names one.
        for (const std::string& e : analytics.events)
            if (e.starts_with("Highscore pop up")) popupEvents.push_back(e);
        if (c.logged)
            EXPECT_EQ(popupEvents, std::vector<std::string>{c.logged}) << c.atShow << c.atClose;
        else
            EXPECT_TRUE(popupEvents.empty()) << c.atShow << c.atClose;
    }
}

// ---- the leaderboard screen

TEST_F(LeaderboardPopupTest, TheLeaderboardScreenListsOfflineRowsAndItsLoginPaysOnce) {
    controller->PushScreen(std::string(UIScreens::LEADERBOARD_SCREEN));
    Frames(3);
    auto* screen =
        dynamic_cast<LeaderboardOnlineScreen*>(controller->GetScreenFromCache(UIScreens::LEADERBOARD_SCREEN));
    ASSERT_NE(screen, nullptr);
    // One player row and twelve placeholders, the same offline list as in the popup.
    EXPECT_EQ(screen->content().cells().size(), 13u);
    EXPECT_TRUE(screen->_lockContent->activeSelf());
    ASSERT_TRUE(screen->_facebookContent->activeSelf());
    engine::GameObject* login = Find(*screen->gameObject(), "LoginButton");
    ASSERT_NE(login, nullptr);
    const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*login);
    // Without this check a tap on a covered button would go to whatever lies on top, and the
    // missing login would be harder to explain.
    ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, login);
    Tap(centre);
    Frames(2);
    ASSERT_EQ(social.logins, 1);
    EXPECT_TRUE(screen->facebookLoginRunning());
    social.loggedIn = true;
    social.pending(true);
    // The login callback is followed by the consolidation, as in the popup, and the second trigger
    // below must not pay again.
    HouseKeeper::TriggerActionForFacebookPayout(true);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(screen->facebookLoginRunning());
    HouseKeeper::TriggerActionForFacebookPayout(true);
    EXPECT_EQ(paid, 1);
}

// Offline nobody on the list has a picture: the player's and the placeholders' rows
// all show the row template's one placeholder picture.
TEST_F(LeaderboardPopupTest, RowsWithoutAPictureShowTheTemplatesPlaceholderPicture) {
    controller->PushScreen(std::string(UIScreens::LEADERBOARD_SCREEN));
    Frames(3);
    auto* screen =
        dynamic_cast<LeaderboardOnlineScreen*>(controller->GetScreenFromCache(UIScreens::LEADERBOARD_SCREEN));
    ASSERT_NE(screen, nullptr);
    const auto& shown = screen->_scrollView->recycler()->activeContainers;
    ASSERT_GE(shown.size(), 2u);
    std::shared_ptr<engine::Texture> placeholder;
    for (const auto& c : shown) {
        // Each active row must have the helper: the offline list consists of player and
        // placeholder rows, with no header or spacer among them.
        auto* row = c->prefabInstance->GetComponent<FriendHelperHighScore>();
        ASSERT_NE(row, nullptr);
        SCOPED_TRACE(row->isLocalUser() ? "the player" : "a placeholder");
        const std::shared_ptr<engine::Texture>& picture = row->_friendPicture->mainTexture();
        ASSERT_NE(picture, nullptr);
        // Pointer equality with the row's own _dummyImage. The comparison with placeholder then
        // shows that the rows share one texture and do not hold a copy apiece.
        EXPECT_EQ(picture, row->_dummyImage);
        // The first row sets the reference that the others are compared with; for that row itself
        // the next check holds trivially.
        if (!placeholder) placeholder = picture;
        EXPECT_EQ(picture, placeholder);
    }
}

// Far below twenty better friends, the player's own row is in view when the
// social-network leaderboard opens, and the top of the list is not.
TEST_F(LeaderboardPopupTest, TheLeaderboardScreenOpensWithThePlayersRowInView) {
    // Makes the screen use the social-network list, which has no header row and no placeholders,
    // so list indexes follow directly from the friends.
    Globals::DEBUG_USE_DEBUG_LOGIN_STATE = true;
    SocialManager::Init();
    SocialManager::FriendList friends;
    for (int i = 0; i < 20; ++i) {
        auto f = std::make_shared<Friend>();
        // Scores from 10000 down to 8100 in steps of 100, already best first.
        f->score = 10000 - i * 100;
        friends.push_back(f);
    }
    SocialManager::instance()->ReplaceFriendsForTests(friends);
    controller->PushScreen(std::string(UIScreens::LEADERBOARD_SCREEN));
    Frames(3);
    auto* screen =
        dynamic_cast<LeaderboardOnlineScreen*>(controller->GetScreenFromCache(UIScreens::LEADERBOARD_SCREEN));
    ASSERT_NE(screen, nullptr);
    // The twenty friends take indexes 0 to 19, so 20 puts the player below them all. If this
    // failed, the view checks would be about some other arrangement.
    ASSERT_EQ(screen->content().GetMyIndexInTheList(), 20);
    const engine::ui::Panel* panel = screen->_scrollView->rootPanel();
    // The visible band in the panel's coordinates: the clip region's centre moved by the scroll
    // offset, with half its height either way.
    const float middle = panel->baseClipRegion().y + panel->clipOffset().y;
    const float half = panel->baseClipRegion().w * 0.5f;
    bool playerInView = false, topShown = false;
    for (const auto& c : screen->_scrollView->recycler()->activeContainers) {
        const float y = c->prefabInstance->transform()->localPosition().y;
        // The whole row has to fit, not just its centre. With middle 0 and half 300, a row 40 high
        // at y -270 ends at -290 and is in view, while one at -290 ends at -310 and is not.
        const bool inView = y + c->height * 0.5f <= middle + half && y - c->height * 0.5f >= middle - half;
        auto* row = c->prefabInstance->GetComponent<FriendHelperHighScore>();
        if (row && row->isLocalUser()) playerInView = inView;
        // Stricter than being out of view: the row at index 0 must not have an active container at
        // all.
        if (c->positionIndex == 0) topShown = true;
    }
    EXPECT_TRUE(playerInView);
    EXPECT_FALSE(topShown);
    SocialManager::ResetForTests();
}

TEST_F(LeaderboardPopupTest, LeavingTheLeaderboardScreenDuringALoginHandsThePayoutActionBack) {
    controller->PushScreen(std::string(UIScreens::LEADERBOARD_SCREEN));
    Frames(3);
    auto* screen =
        dynamic_cast<LeaderboardOnlineScreen*>(controller->GetScreenFromCache(UIScreens::LEADERBOARD_SCREEN));
    ASSERT_NE(screen, nullptr);
    engine::GameObject* login = Find(*screen->gameObject(), "LoginButton");
    const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*login);
    Tap(centre);
    Frames(2);
    ASSERT_TRUE(screen->facebookLoginRunning());
    // Leaves the screen while the login is still waiting for its callback, which must end the
    // screen's part in it.
    controller->PushScreen("FrontScreen");
    Frames(3);
    EXPECT_FALSE(screen->facebookLoginRunning());
    social.loggedIn = true;
    // The callback arrives late, after the screen was left. Neither it nor the consolidation that
    // follows may pay through the screen's action.
    social.pending(true);
    OnboardingSave::SetIsTutorialCompleted(true);
    HouseKeeper::TriggerActionForFacebookPayout(true);
    EXPECT_EQ(paid, 0) << "the default action, not the screen's, heard the consolidation";
}

} // namespace

// ---- the login banner

namespace {

// Adds the social manager to the popup fixture, because the login buttons change their look with
// its state. The tests drive that state directly with SetFacebookState.
class LoginBannerTest : public LeaderboardPopupTest {
protected:
    void TearDown() override {
        LeaderboardPopupTest::TearDown();
        // The manager is reset after the base teardown, since the buttons of the screen follow its
        // state.
        SocialManager::ResetForTests();
    }
    // Can be called more than once in a test: the screen comes from the controller's cache, and
    // the star test relies on getting the same banner object back.
    LeaderboardOnlineScreen& OpenScreen() {
        // Its buttons follow the social manager's login state from their first showing.
        EXPECT_NE(SocialManager::instance(), nullptr);
        controller->PushScreen(std::string(UIScreens::LEADERBOARD_SCREEN));
        Frames(3);
        auto* screen =
            dynamic_cast<LeaderboardOnlineScreen*>(controller->GetScreenFromCache(UIScreens::LEADERBOARD_SCREEN));
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    // Returns false without tapping when the button is missing or covered, so the test can assert
    // on it with its own message. The parent picks between the banner's LoginButton and the
    // reconnect bar's.
    bool TapButtonIn(engine::GameObject& parent) {
        engine::GameObject* button = Find(parent, "LoginButton");
        if (!button) return false;
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*button);
        if (engine::ui::Query::HitTest(centre.x, centre.y).object != button) return false;
        Tap(centre);
        Frames(2);
        return true;
    }
    static FriendsLoginFBButton& ButtonIn(engine::GameObject& parent) {
        return *parent.GetComponentInChildren<FriendsLoginFBButton>(true);
    }
};

} // namespace

// Walks the login through two failures. The first error swaps the banner for the reconnect bar;
// the second finds that bar already up and has to bring its button back from connecting to
// tappable. The expectations follow SetFacebookState with no frames between, so the widgets must
// react within the call.
TEST_F(LoginBannerTest, AnErrorBringsTheReconnectBarAndASecondErrorItsLoginLookAgain) {
    LeaderboardOnlineScreen& screen = OpenScreen();
    // Both are looked up once and kept: they are parts of one _facebookContent, and an error
    // switches which of them is active.
    engine::GameObject& banner = *Find(*screen._facebookContent, "Banner");
    engine::GameObject& reconnect = *Find(*screen._facebookContent, "Reconnect");
    ASSERT_TRUE(banner.activeSelf());
    ASSERT_FALSE(reconnect.activeSelf());
    ASSERT_TRUE(TapButtonIn(banner)) << "something covers the banner's login button";
    EXPECT_EQ(social.logins, 1);
    EXPECT_TRUE(ButtonIn(banner).connecting());

    SocialManager::instance()->SetFacebookState(SocialManager::FacebookState::Error);
    EXPECT_FALSE(banner.activeSelf());
    EXPECT_TRUE(reconnect.activeSelf());
    EXPECT_FALSE(ButtonIn(reconnect).connecting());

    ASSERT_TRUE(TapButtonIn(reconnect)) << "something covers the reconnect button";
    EXPECT_EQ(social.logins, 2);
    EXPECT_TRUE(ButtonIn(reconnect).connecting());
    // The state goes through LoggingIn, as a retry would take it, so the second Error is a change
    // of state and not a repeat of the first.
    SocialManager::instance()->SetFacebookState(SocialManager::FacebookState::LoggingIn);
    SocialManager::instance()->SetFacebookState(SocialManager::FacebookState::Error);
    EXPECT_TRUE(reconnect.activeSelf());
    EXPECT_FALSE(ButtonIn(reconnect).connecting());
    // And it can be tapped again.
    EXPECT_TRUE(TapButtonIn(reconnect));
    EXPECT_EQ(social.logins, 3);
}

TEST_F(LoginBannerTest, ARefusedLoginLeavesTheBannerButtonInItsLoginLook) {
    // Set before the screen opens; both taps below are refused, and a button left in its
    // connecting look after the first would show up in the checks.
    social.accepts = false;
    LeaderboardOnlineScreen& screen = OpenScreen();
    engine::GameObject& banner = *Find(*screen._facebookContent, "Banner");
    ASSERT_TRUE(TapButtonIn(banner));
    EXPECT_EQ(social.logins, 1);
    EXPECT_FALSE(ButtonIn(banner).connecting());
    EXPECT_FALSE(screen.facebookLoginRunning());
    ASSERT_TRUE(TapButtonIn(banner)) << "the button still takes taps";
    EXPECT_EQ(social.logins, 2);
}

// The banner's logo character and stars: the logo drawn over the screen's panels, the
// stars made at their places and glinting one after another from 2 s on, all gone
// when the banner goes; shown again, a new Init makes them anew.
TEST_F(LoginBannerTest, TheBannerGlintsItsStarsInTurnAndDropsThemWhenItGoes) {
    LeaderboardOnlineScreen& screen = OpenScreen();
    engine::GameObject& bannerObject = *Find(*screen._facebookContent, "Banner");
    auto& banner = *bannerObject.GetComponent<FacebookLoginPromotion>();
    engine::GameObject* logo = banner.logoCharacter();
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->transform()->parent(), banner._modelContainer->transform());
    // The logo has a panel of its own, whose depth is built from the banner's offset, and this is
    // what decides that it is drawn over the other panels.
    EXPECT_EQ(logo->GetComponent<engine::ui::Panel>()->depth(), 6 + banner._subPanelOffset);

    // One star per configured position. The fixed count of 3 below keeps the loops and indexes in
    // this test valid.
    ASSERT_EQ(banner.stars().size(), banner._starPosition.size());
    ASSERT_EQ(banner.stars().size(), 3u);
    // A star glints when all its animations play, inactive children included in the search; one
    // that stands still makes the answer false.
    auto glinting = [&](size_t i) {
        for (engine::Animation* a : banner.stars()[i]->GetComponentsInChildren<engine::Animation>(true))
            if (!a->isPlaying()) return false;
        return true;
    };
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(banner.stars()[i]->transform()->parent(), banner._starPosition[i]->transform());
    // At 60 frames a second 110 frames are about 1.83 s, and the three from OpenScreen keep the
    // total below 2 s. The 15 that follow bring it to about 2.13 s, past the first star's start.
    Frames(110); // under 2 s since the banner's Init
    EXPECT_FALSE(glinting(0));
    Frames(15);
    EXPECT_TRUE(glinting(0));
    EXPECT_FALSE(glinting(1));
    // The pause between two stars, turned from seconds into frames, with two more to get past
    // rounding. It is long enough for the second star and too short for the third.
    Frames(static_cast<int>(banner._starCountDown * 60.0f) + 2);
    EXPECT_TRUE(glinting(1));
    EXPECT_FALSE(glinting(2));

    // A copy of the references, because the banner empties its own list when it goes and the stars
    // could not be checked through it afterwards.
    std::vector<engine::Ref<engine::GameObject>> stars = banner.stars();
    controller->PushScreen("FrontScreen");
    Frames(3);
    EXPECT_TRUE(banner.stars().empty());
    for (const auto& star : stars)
        EXPECT_FALSE(star.get() && !star->IsDestroyRequested()) << "a star outlived its banner";
    EXPECT_EQ(banner.logoCharacter(), nullptr) << "the logo goes with its banner";

    OpenScreen();
    EXPECT_EQ(banner.stars().size(), 3u) << "the next showing's Init makes them again";
    EXPECT_NE(banner.logoCharacter(), nullptr);
}

TEST_F(LoginBannerTest, DisabledAndEnabledAgainWithoutAnInitTheBannerHasNoStars) {
    LeaderboardOnlineScreen& screen = OpenScreen();
    engine::GameObject& bannerObject = *Find(*screen._facebookContent, "Banner");
    auto& banner = *bannerObject.GetComponent<FacebookLoginPromotion>();
    ASSERT_EQ(banner.stars().size(), 3u);
    // Disabling drops the stars, and enabling alone does not run Init, so nothing makes them
    // again.
    bannerObject.SetActive(false);
    bannerObject.SetActive(true);
    // About 3.3 s, well past the 2 s at which a first star would start to glint.
    Frames(200);
    EXPECT_TRUE(banner.stars().empty());
}

// On a phone with bands at the top and the bottom the leaderboard screen's list starts below the top band
// and ends above the bottom one, and its clip shrinks with it.
TEST_F(LoginBannerTest, TheLeaderboardScreensListKeepsClearOfTheSafeAreaBands) {
    // Index 0 holds the edges without bands, index 1 those with them. They are stored by value,
    // since the screens they were read from are torn down before the comparison.
    devicetest::ListEdges seen[2];
    for (const bool bands : {false, true}) {
        SCOPED_TRACE(bands ? "with bands" : "without bands");
        // Simulates the phone for as long as it holds a value, which is until the end of this
        // iteration, so it still covers the TearDown and SetUp below.
        std::optional<devicetest::NotchedPhone> phone;
        if (bands) {
            phone.emplace();
            // Comes after the phone is set up, so that the safe area is worked out anew for it and
            // not kept from the pass without bands.
            Utilities::SafeArea::ResetForTests();
        }
        LeaderboardOnlineScreen& screen = OpenScreen();
        ASSERT_EQ(Utilities::SafeArea::IsRestricted(), bands);
        seen[bands ? 1 : 0] = devicetest::ReadListEdges(*screen._scrollPanel);
        // Run by hand so that the second pass lays out a new screen under the new safe area. The
        // SetUp at the end of the last pass is matched by the TearDown gtest runs itself.
        TearDown();
        SetUp();
    }
    engine::Application::SetFlavour(engine::DeviceFlavour::Android);
    devicetest::ExpectTheListClearsTheBands(seen[0], seen[1]);
}
