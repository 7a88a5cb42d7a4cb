/*
 * Drives the settings popup through a real screen controller with injected taps and checks which
 * rows show, how tall the background is and what a tap sets off. The fixture puts fakes behind the
 * cloud save and social hooks, so a case picks its world by setting save data and the fakes'
 * fields, then calls Start to show the front screen and Open to push the popup. What the popup
 * shows depends on the state at that moment, so state is set before Open. Loops that need a fresh
 * controller for each case call TearDown and SetUp themselves at the end of a round.
 */
#include "ui/menus/settings/SettingsPopup.h"

#include "engine/rendering/Screen.h"
#include "engine/ui/controls/ScrollView.h"
#include "engine/ui/core/BoxCollider.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "game/run/Game.h"
#include "localization/LegalTextData.h"
#include "localization/LocaleData.h"
#include "localization/Strings.h"
#include "platform/notifications/Notifications.h"
#include "progression/hooks/CloudSaveStatus.h"
#include "progression/hooks/SocialNetwork.h"
#include "startup/HouseKeeper.h"
#include "startup/config/AgeRestriction.h"
#include "startup/hooks/SocialLoginState.h"
#include "startup/records/Globals.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/Settings.h"
#include "storage/save/facades/UserSave.h"
#include "storage/save/services/AdsSave.h"
#include "support/DeviceTestSupport.h"
#include "support/OnlineSettingsCache.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/settings/SettingsButton.h"
#include "ui/menus/settings/SettingsLogInFacebookButton.h"
#include "ui/menus/settings/SettingsPopups.h"

#include "ui/framework/slideins/SlideInData.h"
#include "ui/framework/slideins/SlideInTemplates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

namespace {

// Answers with whatever state and error a case has put in its fields. The popup learns that cloud
// save exists from this object being installed, not from the state: Start installs it only when
// asked, and even the default Inactive state then gives a visible cloud row.
class FakeCloud : public ICloudSaveStatus {
public:
    State state() const override { return current; }
    ErrorState errorState() const override { return error; }
    bool operationInProgress() const override { return false; }
    State current = State::Inactive;
    ErrorState error = ErrorState::Offline;
};

// Plays both social hooks with one object, so the login state the popup reads and the login calls
// it makes share the same loggedIn field.
class FakeSocial : public ISocialNetwork, public ISocialLoginState {
public:
    bool facebookIsLoggedIn() const override { return loggedIn; }
    bool gamecenterIsLoggedIn() const override { return false; }
    // Only records the attempt and keeps the callback; loggedIn stays as it was. The test decides
    // when the answer comes, by calling pending or by triggering the payout hook. The return value
    // tells the caller whether the login was started at all.
    bool FacebookLogin(std::function<void(bool)> onComplete) override {
        ++logins;
        pending = std::move(onComplete);
        return acceptsLogin;
    }
    // Clears the login state before returning, so a popup that redraws its rows right after the
    // call already finds the player logged out.
    void FacebookLogout() override {
        ++logouts;
        loggedIn = false;
    }
    bool loggedIn = false;
    bool acceptsLogin = true;
    int logins = 0;
    int logouts = 0;
    std::function<void(bool)> pending;
};

// The game's banners, so that a social-login banner really shows; counts those shown by state.
class SocialBanners {
public:
    // The subscription is a member and so is made before this body registers the templates. Both
    // the constructor and the destructor reset the slide-in data, which keeps banners of one test
    // out of the next.
    SocialBanners() {
        SlideInTemplates::Register();
        SlideInData::ResetForTests();
    }
    ~SocialBanners() {
        SlideInTemplates::Unregister();
        SlideInData::ResetForTests();
    }
    // Counts over the object's whole lifetime. A test with several rounds has to take the number
    // before a round and compare the difference.
    int shown(FacebookSlideInState state) const {
        return static_cast<int>(std::count(_states.begin(), _states.end(), state));
    }

private:
    std::vector<FacebookSlideInState> _states;
    // Declared after _states on purpose: members are built in this order and destroyed in reverse,
    // so the vector exists for as long as the callback can write to it. The callback holds this,
    // so the object must stay where it was created.
    engine::Connection _shown = UIScreenController::OnSlideInShown.Subscribe([this](const SlideIn& slideIn) {
        if (slideIn.type == SlideInType::Facebook) _states.push_back(slideIn.facebookState);
    });
};

class SettingsPopupTest : public ScreenControllerTest {
protected:
    // Runs once for each test and again inside the looping tests. The fixture object itself lives
    // on through such a loop, so the fakes keep their fields and counters from round to round;
    // only the global state is rebuilt here.
    void SetUp() override {
        ScreenControllerTest::SetUp();
        engine::Screen::SetResolution(1080, 1920);
        devicetest::UseSimulatedLocale("de-DE");
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        Tessal::Common::LocalizationManager::LegalTextData::ResetForTests();
        Strings::ResetForTests();
        // Strings is filled from LocaleData, so the locale data has to be reset for the simulated
        // device locale before this line.
        Strings::Init(Tessal::Common::LocalizationManager::LocaleData::instance());
        SocialNetwork::Install(&social);
        SocialLoginState::Install(&social);
        // The payout action is global and a login replaces it while it runs. Setting the default
        // here and again in TearDown keeps a login left unfinished by one test from handling the
        // payout of another.
        HouseKeeper::SetFacebookPayoutActionToDefault();
        SettingsPopups::Register();
        for (const std::string& path : SettingsPopups::TemplatePaths())
            registered.push_back(path);
        RegisterScreen(std::string(UIScreens::FRONT_SCREEN));
    }
    void TearDown() override {
        // Runs for every test, also for those whose Start did not install the cloud. The hooks are
        // taken out before the base fixture is torn down, and the fakes they point to are members
        // that outlive this method.
        CloudSaveStatus::Remove(&cloud);
        SocialLoginState::Remove(&social);
        SocialNetwork::Remove(&social);
        HouseKeeper::SetFacebookPayoutActionToDefault();
        ScreenControllerTest::TearDown();
        Strings::ResetForTests();
        Tessal::Common::LocalizationManager::LegalTextData::ResetForTests();
        Tessal::Common::LocalizationManager::LocaleData::ResetForTests();
        Info::AgeRestriction::ResetForTests();
    }
    // The player's answers in the restricted country the device is in.
    static void Restricted(bool restricted) {
        // Month and year 0 stand for a player who has given no birth date, with behavioural ads
        // refused; otherwise it is January 1990 with ads allowed. The reset comes last so that
        // AgeRestriction works from the values just written.
        UserSave::SetAgeRestrictionInputMonth(restricted ? 0 : 1);
        UserSave::SetAgeRestrictionInputYear(restricted ? 0 : 1990);
        AdsSave::SetBehavioralAdsAllowed(!restricted);
        Info::AgeRestriction::ResetForTests();
    }
    // Must run before Open, which pushes the popup over the front screen. The cloud has to be
    // installed by then for the first build of the list to know of it.
    void Start(bool cloudAvailable) {
        if (cloudAvailable) CloudSaveStatus::Install(&cloud);
        Controller().PushScreen(UIScreens::FRONT_SCREEN);
        Frames(5);
    }
    // Uses EXPECT because a fatal gtest assertion needs a function returning void. The reference
    // comes from the screen cache, which is also where Row looks, so both speak of the same popup
    // instance.
    SettingsPopup& Open() {
        controller->PushPopup(UIScreens::SETTINGS_POPUP);
        Frames(5);
        EXPECT_EQ(controller->GetCurrentPopupName(), UIScreens::SETTINGS_POPUP);
        return *controller->GetScreenFromCache(UIScreens::SETTINGS_POPUP)->GetComponent<SettingsPopup>();
    }
    void Close() {
        controller->ClosePopup();
        Frames(3);
    }
    // Searches the whole scene by name and keeps the first object below the settings popup, so an
    // object of the same name elsewhere is passed over. Hidden rows are found too, which is why
    // callers check activeInHierarchy. The result is null when nothing matches, and most callers
    // use it without a check.
    engine::GameObject* Row(const std::string& name) {
        const engine::Transform* root = controller->GetScreenFromCache(UIScreens::SETTINGS_POPUP)->transform();
        for (engine::GameObject* go : engine::ui::Query::FindByName(name))
            if (go->transform()->IsChildOf(root)) return go;
        return nullptr;
    }
    // Looks only at the names in this list, so a row such as reminderButton can be shown without
    // changing the result. A row that was not built counts the same as a hidden one, and a set
    // says nothing about the order of the rows.
    std::set<std::string> VisibleRows() {
        std::set<std::string> rows;
        for (const char* name :
             {"musicButton", "sfxButton", "countryButton", "languageSelectionButton", "onlineSaveButton",
              "fbLogOutButton", "facebookLoginButton", "zurEraChallengersButton", "contactSupportButton",
              "promoCodeButton", "withdrawConsentButton", "privacyPolicyButton"})
            if (engine::GameObject* row = Row(name); row && row->activeInHierarchy()) rows.insert(name);
        return rows;
    }
    void TapRow(const std::string& name) {
        engine::GameObject* row = Row(name);
        // A fatal assertion in a helper leaves the helper only; the calling test goes on with its
        // next line.
        ASSERT_NE(row, nullptr) << name;
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*row);
        // The row itself must be the topmost hit at its centre. Without this check a covered or
        // clipped row would send the tap to another object, and the test would fail later for an
        // unclear reason.
        ASSERT_EQ(engine::ui::Query::HitTest(centre.x, centre.y).object, row) << name << " is covered";
        Tap(centre);
        Frames(3);
    }
    int32_t FillHeight() { return Row("BGFill")->GetComponent<engine::ui::Sprite>()->height(); }
    float ScrollOffset() { return Row("ScrollArea")->GetComponent<engine::ui::Panel>()->clipOffset().y; }
    // A slow drag of the list upwards by injected touches.
    void DragListUp(float pixels) {
        // Ten equal moves rather than one jump: for 300 pixels each step is 30. The touch ends
        // exactly where the last move was, and the frames afterwards let the list come to rest
        // before its offset is read.
        const engine::Vector2 start = engine::ui::Query::ScreenCenter(*Row("countryButton"));
        Touch(0, start, engine::TouchPhase::Began);
        for (int i = 1; i <= 10; ++i)
            Touch(0, {start.x, start.y + pixels * static_cast<float>(i) / 10.0f}, engine::TouchPhase::Moved);
        Touch(0, {start.x, start.y + pixels}, engine::TouchPhase::Ended);
        Frames(120);
    }

    FakeCloud cloud;
    FakeSocial social;
};

TEST_F(SettingsPopupTest, TheBackgroundGrowsByTallRowsOnlyBeforeTheTutorialEnds) {
    struct Case {
        bool tutorial;
        int32_t tallRows;
        int32_t height;
    };
    // Each tall row adds 60 to a base of 310, up to a limit of 432: one row gives 370, two give
    // 430, and three would give 490 but are held at 432. Once the tutorial is done the height is
    // 432 whatever the number of rows.
    const Case cases[] = {{false, 0, 310}, {false, 1, 370}, {false, 2, 430},
                          {false, 3, 432}, {true, 0, 432},  {true, 3, 432}};
    for (const Case& c : cases)
        EXPECT_EQ(SettingsPopup::BackgroundHeight(c.tutorial, c.tallRows), c.height) << c.tutorial << " " << c.tallRows;
}

TEST_F(SettingsPopupTest, TheRowsShownFollowTheTutorialTheRestrictionCloudSaveAndTheLogin) {
    struct Case {
        const char* name;
        bool tutorial, restricted, cloud, facebook;
        std::set<std::string> extra; // beyond music, sound, country and privacy
        int32_t height;
    };
    // The heights agree with the rows listed: consent and cloud save are two tall rows, so the
    // first run gives 310 + 2 * 60 = 430, and with neither it stays at 310. There is no Game
    // object here, and the language and promo rows are expected in none of the cases.
    const Case cases[] = {
        {"first run with cloud save", false, false, true, false, {"withdrawConsentButton", "onlineSaveButton"}, 430},
        {"first run, restricted, no cloud save", false, true, false, false, {}, 310},
        {"after the tutorial, offline",
         true,
         false,
         false,
         false,
         {"withdrawConsentButton", "facebookLoginButton", "zurEraChallengersButton", "contactSupportButton"},
         432},
        {"after the tutorial, logged in",
         true,
         false,
         true,
         true,
         {"withdrawConsentButton", "onlineSaveButton", "fbLogOutButton", "zurEraChallengersButton",
          "contactSupportButton"},
         432},
        {"a restricted player has no consent or social rows",
         true,
         true,
         false,
         true,
         {"zurEraChallengersButton", "contactSupportButton"},
         432},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnboardingSave::SetIsTutorialCompleted(c.tutorial);
        Restricted(c.restricted);
        // Set in every round, because the fake keeps its value across TearDown and SetUp.
        social.loggedIn = c.facebook;
        Start(c.cloud);
        Open();
        std::set<std::string> expected = {"musicButton", "sfxButton", "countryButton", "privacyPolicyButton"};
        expected.insert(c.extra.begin(), c.extra.end());
        EXPECT_EQ(VisibleRows(), expected);
        EXPECT_EQ(FillHeight(), c.height);
        // Ends the round by hand so the next case starts with a new controller and an unbuilt
        // popup. The closing SetUp pairs with the TearDown that gtest runs after the body.
        TearDown();
        SetUp();
    }
}

// With a game: the menu between runs and a run under way.
TEST_F(SettingsPopupTest, InTheMenuTheLanguageRowCountsTowardsTheFirstRunHeight) {
    // The same two first-run situations as above, now with a Game that is not in a run. That
    // brings in the language row as one more tall row: 430 becomes 490 and is held at 432, and 310
    // becomes 370.
    struct Case {
        const char* name;
        bool tutorial, restricted, cloud;
        int32_t height;
    };
    const Case cases[] = {
        {"first run in the menu with cloud save: 490 held at 432", false, false, true, 432},
        {"first run in the menu, restricted, no cloud save", false, true, false, 370},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnboardingSave::SetIsTutorialCompleted(c.tutorial);
        Restricted(c.restricted);
        auto* game = engine::GameObject::Create("Game")->AddComponent<VARNOK::Orvane::Game>();
        Start(c.cloud);
        // Set after the front screen is up and before Open, since the popup picks its rows from
        // this value when it opens.
        game->IsInGame.SetValue(false);
        Open();
        EXPECT_TRUE(Row("languageSelectionButton")->activeInHierarchy());
        EXPECT_EQ(FillHeight(), c.height);
        TearDown();
        SetUp();
    }
}

TEST_F(SettingsPopupTest, DuringARunTheCloudAndPromoRowsAreDisabledAndTheSocialRowsHidden) {
    OnboardingSave::SetIsTutorialCompleted(true);
    Restricted(false);
    auto* game = engine::GameObject::Create("Game")->AddComponent<VARNOK::Orvane::Game>();
    Start(true);
    game->IsInGame.SetValue(true);
    Open();
    // Drops what opening the popup logged, so the check at the end judges only the taps below.
    analytics.events.clear();
    for (const char* hidden : {"languageSelectionButton", "fbLogOutButton", "facebookLoginButton"})
        EXPECT_FALSE(Row(hidden)->activeInHierarchy()) << hidden;
    const std::string disabledText =
        std::string(Strings::Get("SETTINGS_POPUP_ONLINESAVE_DESCRIPTION_DISABLED").value());
    for (const char* disabled : {"onlineSaveButton", "promoCodeButton"}) {
        SCOPED_TRACE(disabled);
        engine::GameObject* row = Row(disabled);
        ASSERT_TRUE(row->activeInHierarchy());
        EXPECT_TRUE(row->GetComponent<SettingsButton>()->buttonDisabled());
        EXPECT_EQ(row->transform()->Find("Texts/Description")->gameObject()->GetComponent<engine::ui::Label>()->text(),
                  disabledText);
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*row);
        // A disabled row stays visible, but something else is hit at its centre. The tap is still
        // sent, to show that whatever receives it neither opens another popup nor logs a cloud
        // status event.
        EXPECT_NE(engine::ui::Query::HitTest(centre.x, centre.y).object, row) << "a tap does not reach it";
        Tap(centre);
        Frames(3);
        EXPECT_EQ(controller->GetCurrentPopupName(), UIScreens::SETTINGS_POPUP);
    }
    for (const std::string& event : analytics.events)
        EXPECT_FALSE(event.starts_with("CloudSave Status Popup")) << event;
}

// One tap has to do three things: call the logout once, leave the popup on top, and redraw the two
// Facebook rows from the login state the fake has already cleared.
TEST_F(SettingsPopupTest, LoggingOutSwapsInTheLoginRowWithoutClosing) {
    OnboardingSave::SetIsTutorialCompleted(true);
    Restricted(false);
    social.loggedIn = true;
    Start(false);
    Open();
    TapRow("fbLogOutButton");
    EXPECT_EQ(social.logouts, 1);
    EXPECT_EQ(controller->GetCurrentPopupName(), UIScreens::SETTINGS_POPUP);
    EXPECT_FALSE(Row("fbLogOutButton")->activeInHierarchy());
    EXPECT_TRUE(Row("facebookLoginButton")->activeInHierarchy());
}

TEST_F(SettingsPopupTest, TheSameRowsKeepTheScrollAndADifferentCountStartsAtTheTop) {
    OnboardingSave::SetIsTutorialCompleted(true);
    Restricted(false);
    Start(false);
    Open();
    DragListUp(300.0f);
    const float scrolled = ScrollOffset();
    // The offset becomes more negative as the list moves up. A clear distance from 0 is required
    // here, as otherwise the comparison after reopening would also hold for a list that had jumped
    // back to the top.
    ASSERT_LT(scrolled, -20.0f) << "the drag moved the list";
    Close();
    Open();
    EXPECT_NEAR(ScrollOffset(), scrolled, 1.0f);
    Close();
    // Takes the consent row away, so the next opening has a different number of rows and the kept
    // offset no longer applies.
    Restricted(true);
    Open();
    EXPECT_NEAR(ScrollOffset(), 0.0f, 1.0f);
}

TEST_F(SettingsPopupTest, ATapTogglesTheOptionAndRedrawsTheRowAtOnce) {
    OnboardingSave::SetIsTutorialCompleted(true);
    Start(false);
    Open();
    // The starting value is read rather than assumed, and the later checks follow from it. If
    // music was on, the tap must leave the option off, the text for off and the off indicator
    // active, which is why the indicator is compared with the old value.
    const bool before = Info::Settings::optionMusic();
    TapRow("musicButton");
    EXPECT_EQ(Info::Settings::optionMusic(), !before);
    const auto* description = Row("musicButton")->transform()->Find("Texts/Description")->gameObject();
    EXPECT_EQ(description->GetComponent<engine::ui::Label>()->text(),
              std::string(Strings::Get(before ? "SETTINGS_POPUP_OFF" : "SETTINGS_POPUP_ON").value()));
    EXPECT_EQ(Row("musicButton")->transform()->Find("OffIndicator")->gameObject()->activeSelf(), before);
}

// Puts a payload of its own on an existing row, which shows the button's behaviour apart from what
// the country row normally does. The same row is disabled first and then enabled again, so
// InitButton must also undo the disabled state.
TEST_F(SettingsPopupTest, ADisabledRowShowsItsOverlayAndIgnoresTaps) {
    Start(false);
    Open();
    auto* row = Row("countryButton")->GetComponent<SettingsButton>();
    struct Case {
        bool disabled;
        int clicks;
    };
    for (const Case c : {Case{true, 0}, Case{false, 1}}) {
        int clicks = 0;
        SettingsButton::SettingsButtonPayload payload;
        // Holds a reference to this round's counter, so the row must not be tapped once the round
        // is over, unless a new payload has been set.
        payload.onClick = [&clicks] { ++clicks; };
        // Left unset in the second case: a payload without this function means an enabled button.
        if (c.disabled) payload.shouldDisable = [] { return true; };
        row->InitButton(std::move(payload));
        EXPECT_EQ(row->buttonDisabled(), c.disabled);
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(*row->gameObject());
        Tap(centre);
        Frames(3);
        EXPECT_EQ(clicks, c.clicks);
    }
}

TEST_F(SettingsPopupTest, ALoginRefusedAtOnceReleasesThePayoutHookAndTheRow) {
    OnboardingSave::SetIsTutorialCompleted(true);
    Restricted(false);
    // Makes FacebookLogin return false, so the attempt ends inside the tap itself and no callback
    // is awaited.
    social.acceptsLogin = false;
    Start(false);
    SettingsPopup& popup = Open();
    TapRow("facebookLoginButton");
    EXPECT_EQ(social.logins, 1);
    EXPECT_FALSE(popup.facebookLoginButton()->facebookLoginRunning());
    EXPECT_TRUE(Row("facebookLoginButton")->GetComponent<engine::ui::BoxCollider>()->enabled()) << "tappable again";
    // With the login over, this runs the default action, which does not touch the popup. During a
    // running login the same call swaps the rows, as the next test shows.
    HouseKeeper::TriggerActionForFacebookPayout(true);
    EXPECT_FALSE(Row("fbLogOutButton")->activeInHierarchy()) << "the hook is the default one again";
}

TEST_F(SettingsPopupTest, ASuccessfulLoginSwapsInTheLogoutRowAndGivesTheHookBack) {
    OnboardingSave::SetIsTutorialCompleted(true);
    Restricted(false);
    Start(false);
    SettingsPopup& popup = Open();
    TapRow("facebookLoginButton");
    EXPECT_TRUE(popup.facebookLoginButton()->facebookLoginRunning());
    EXPECT_FALSE(Row("facebookLoginButton")->GetComponent<engine::ui::BoxCollider>()->enabled()) << "connecting";
    // The fake does not log in by itself, so the state is set before the payout is triggered; the
    // rows are redrawn from it.
    social.loggedIn = true;
    HouseKeeper::TriggerActionForFacebookPayout(true);
    Frames(3);
    EXPECT_TRUE(Row("fbLogOutButton")->activeInHierarchy());
    EXPECT_FALSE(Row("facebookLoginButton")->activeInHierarchy());
    EXPECT_FALSE(popup.facebookLoginButton()->facebookLoginRunning());
}

TEST_F(SettingsPopupTest, AFailedLoginReturnsTheRowToItsLoginLookOnceTheFailureBannerHasShown) {
    // Created before the login so that the failure banner finds its template. As a local it is
    // destroyed at the end of the body, before the fixture's TearDown.
    SocialBanners banners;
    OnboardingSave::SetIsTutorialCompleted(true);
    Restricted(false);
    Start(false);
    SettingsPopup& popup = Open();
    TapRow("facebookLoginButton");
    ASSERT_TRUE(popup.facebookLoginButton()->facebookLoginRunning());
    // Calling an empty std::function would throw, so the test stops here if the popup passed no
    // callback.
    ASSERT_TRUE(social.pending);
    // The running flag drops within this call, while the banner needs further frames to show.
    // Hence the flag is checked at once and the banner only after the wait.
    social.pending(false);
    EXPECT_FALSE(popup.facebookLoginButton()->facebookLoginRunning());
    Frames(300);
    EXPECT_EQ(banners.shown(FacebookSlideInState::ConnectFailed), 1);
    engine::GameObject* row = Row("facebookLoginButton");
    EXPECT_TRUE(row->GetComponent<engine::ui::BoxCollider>()->enabled()) << "tappable again";
    EXPECT_TRUE(row->activeInHierarchy());
    EXPECT_FALSE(Row("fbLogOutButton")->activeInHierarchy());
    HouseKeeper::TriggerActionForFacebookPayout(true);
    EXPECT_FALSE(Row("fbLogOutButton")->activeInHierarchy()) << "the hook is the default one again";
}

TEST_F(SettingsPopupTest, ASuccessfulLoginShowsItsBannerOnlyWhenNoRewardIsPaidOut) {
    struct Case {
        const char* name;
        bool rewardPaidBefore;
        int successBanners;
    };
    // A payout that grants the reward shows no success banner; when the reward was already paid,
    // the banner is all the player gets. Either way the paid flag ends up true, so it has to be
    // set anew for each case.
    const Case cases[] = {{"the reward pays out", false, 0}, {"the reward was paid before", true, 1}};
    SocialBanners banners;
    OnboardingSave::SetIsTutorialCompleted(true);
    Restricted(false);
    Start(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both rounds share one controller and one banner counter, so only the difference counts.
        // For the same reason the login state is set back and all popups are closed between the
        // rounds.
        const int before = banners.shown(FacebookSlideInState::ConnectSucceeded);
        UserSave::SetHasPaidOutFacebookReward(c.rewardPaidBefore);
        social.loggedIn = false;
        SettingsPopup& popup = Open();
        TapRow("facebookLoginButton");
        ASSERT_TRUE(popup.facebookLoginButton()->facebookLoginRunning());
        social.loggedIn = true;
        HouseKeeper::TriggerActionForFacebookPayout(true);
        Frames(300);
        EXPECT_EQ(banners.shown(FacebookSlideInState::ConnectSucceeded) - before, c.successBanners);
        EXPECT_TRUE(UserSave::hasPaidOutFacebookReward());
        EXPECT_TRUE(Row("fbLogOutButton")->activeInHierarchy());
        EXPECT_FALSE(Row("facebookLoginButton")->activeInHierarchy());
        controller->CloseAllPopups();
        Frames(5);
    }
}

} // namespace

TEST_F(SettingsPopupTest, TheCloudSaveRowOpensTheStatusPopupOfTheStateAndLogsItsName) {
    using State = ICloudSaveStatus::State;
    using Error = ICloudSaveStatus::ErrorState;
    struct Case {
        State state;
        Error error;
        const char* popup;
        const char* logged;
    };
    // Inactive and OptedOut lead to the popup for disabled cloud save, the other states to the
    // status popup. The logged name is that of the state, except for State::Error, where the kind
    // of error is logged instead: Error with GameOutdated logs GameOutdated.
    const Case cases[] = {
        {State::Inactive, Error::Offline, SettingsPopup::kCloudSaveDisabledStatusPopup, "Inactive"},
        {State::OptedOut, Error::Offline, SettingsPopup::kCloudSaveDisabledStatusPopup, "OptedOut"},
        {State::Active, Error::Offline, SettingsPopup::kCloudSaveStatusPopup, "Active"},
        {State::Conflict, Error::Offline, SettingsPopup::kCloudSaveStatusPopup, "Conflict"},
        {State::Error, Error::Unauthenticated, SettingsPopup::kCloudSaveStatusPopup, "Unauthenticated"},
        {State::Error, Error::GameOutdated, SettingsPopup::kCloudSaveStatusPopup, "GameOutdated"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.logged);
        // Registered inside the loop, because each round ends by tearing the fixture down and
        // setting it up again.
        RegisterPopup(SettingsPopup::kCloudSaveStatusPopup);
        RegisterPopup(SettingsPopup::kCloudSaveDisabledStatusPopup);
        OnboardingSave::SetIsTutorialCompleted(true);
        cloud.current = c.state;
        cloud.error = c.error;
        Start(true);
        Open();
        // Opening the settings may log events too; clearing them makes the count of 1 below belong
        // to the tap alone.
        analytics.events.clear();
        TapRow("onlineSaveButton");
        Frames(3);
        EXPECT_EQ(controller->GetCurrentPopupName(), c.popup);
        const std::string line =
            std::string("CloudSave Status Popup Source=FromSettingsPopup FromSettingsPopup=") + c.logged;
        EXPECT_EQ(std::count(analytics.events.begin(), analytics.events.end(), line), 1);
        TearDown();
        SetUp();
    }
}

// The dividers are laid out when the list is first built, and reopening does not add any. With
// cloud save there from the start, a divider follows the language row; when it arrives between two
// openings, the cloud row appears but comes directly after the language row.
TEST_F(SettingsPopupTest, CloudSaveOfferedOnlyAfterTheListWasBuiltGetsNoDividerAboveIt) {
    for (const bool availableAtBuild : {true, false}) {
        SCOPED_TRACE(availableAtBuild);
        Start(availableAtBuild);
        Open();
        Close();
        // Only for the round in which Start did not install the fake, so it is installed once in
        // either case.
        if (!availableAtBuild) CloudSaveStatus::Install(&cloud);
        Open();
        ASSERT_TRUE(Row("onlineSaveButton")->activeInHierarchy());
        const engine::Transform* language = Row("languageSelectionButton")->transform();
        const engine::Transform* list = language->parent();
        const int32_t next = language->GetSiblingIndex() + 1;
        // Guards the GetChild call below against an index past the last child.
        ASSERT_LT(next, list->childCount());
        EXPECT_EQ(list->GetChild(next)->gameObject()->name(), availableAtBuild ? "divider" : "onlineSaveButton");
        TearDown();
        SetUp();
    }
}

TEST_F(SettingsPopupTest, BackFromTheBackgroundTheReminderRowFollowsTheSystemPermission) {
    using Tessal::Common::Plugins::Notifications::Notifications;
    OnboardingSave::SetIsTutorialCompleted(true);
    // The flag is a global that SetUp and TearDown do not touch, so the test saves it and puts it
    // back at the end. The fatal check on the next line comes before the first change, so leaving
    // there does no harm to the flag.
    const bool wasAllowed = Globals::DEBUG_ARE_NOTIFICATIONS_ENABLED;
    ASSERT_NE(Notifications::Init(false), nullptr);
    Globals::DEBUG_ARE_NOTIFICATIONS_ENABLED = false;
    Start(false);
    Open();
    EXPECT_FALSE(Row("reminderButton")->activeInHierarchy());
    for (const bool allowed : {true, false}) {
        Globals::DEBUG_ARE_NOTIFICATIONS_ENABLED = allowed;
        // Stands in for the return from the system settings. The popup stays open throughout, so
        // the row has to follow the changed flag without being opened again, in both directions.
        UIScreenController::OnApplicationResumed.Invoke();
        Frames(2);
        EXPECT_EQ(Row("reminderButton")->activeInHierarchy(), allowed);
    }
    Globals::DEBUG_ARE_NOTIFICATIONS_ENABLED = wasAllowed;
    Notifications::ResetForTests();
}

TEST_F(SettingsPopupTest, TheListDrawsJustAboveThePopupAtTheDepthThePopupIsLiftedTo) {
    OnboardingSave::SetIsTutorialCompleted(true);
    Start(false);
    Open();
    const engine::ui::Panel* list = Row("ScrollArea")->GetComponent<engine::ui::Panel>();
    const engine::ui::Panel* popup = list->parentPanel();
    ASSERT_NE(popup, nullptr);
    EXPECT_GT(popup->depth(), 0) << "the popup is lifted above the front screen";
    // The list has a panel of its own inside the popup's panel. Its depth must follow the depth
    // the popup was lifted to; one left at its own fixed value could end up drawn behind the
    // popup.
    EXPECT_EQ(list->depth(), popup->depth() + 1);
}

TEST_F(SettingsPopupTest, ASupportAddressLongerThanItsLineEndsInAnEllipsis) {
    struct Case {
        const char* address;
        bool fits;
    };
    const Case cases[] = {{"help.example", true},
                          {"support.example.com/contact-us/our-whole-team-is-here-to-help-you", false}};
    for (const Case& c : cases) {
        // The build and the cached online settings are put in place before Start. The fixture's
        // TearDown leaves both alone, so they are restored at the end of each round, ahead of it.
        settingscache::UseBuild();
        settingscache::Use({{Globals::ONLINESETTINGS_CONTACT_SUPPORT_SHORT_URL_KEY, c.address}});
        Start(false);
        Open();
        const std::string shown = Row("ContactInfo")->GetComponent<engine::ui::Label>()->text();
        if (c.fits) {
            EXPECT_EQ(shown, c.address);
        } else {
            // Besides requiring at least one kept character, this keeps size() - 3 from wrapping
            // around, as the sizes are unsigned.
            ASSERT_GT(shown.size(), 3u);
            EXPECT_EQ(shown.substr(shown.size() - 3), "...") << shown;
            const std::string kept = shown.substr(0, shown.size() - 3);
            EXPECT_LT(kept.size(), std::string(c.address).size());
            // rfind with position 0 can match only at the start, so this says the text before the
            // dots is a prefix of the address. Together with the length check above, it shows that
            // the address was cut at its end and not altered.
            EXPECT_EQ(std::string(c.address).rfind(kept, 0), 0u) << shown;
        }
        Info::OnlineSettings::ResetForTests();
        BuildConfiguration::Restore();
        TearDown();
        SetUp();
    }
}
