// The coin-collect crew: its state by login and consolidation, its rows per state
// before any widget shows them, and the screen as the player meets it: placeholder
// pouches paid once and saved, a friend's pouch every 25 runs, the poke a day after
// the first sight, the footer's friends tab. Rows written compactly: F<runs> a
// friend, D<i> the placeholder at index i, R the recommend row, S a spacer; d or c
// dark or clear; * a row that does not scroll the list.
#include "ui/social/friends/FriendsOnlineScreen.h"

#include "engine/loop/Debug.h"
#include "engine/rendering/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/controls/DragScrollView.h"
#include "engine/ui/controls/ProgressBar.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/query/Query.h"
#include "engine/ui/widgets/Label.h"
#include "engine/ui/widgets/Sprite.h"
#include "foundation/utilities/time/CDateTime.h"
#include "platform/deviceutility/SafeArea.h"
#include "progression/hooks/SocialNetwork.h"
#include "progression/records/Stat.h"
#include "progression/stats/StatTools.h"
#include "social/backend/SocialBackendClient.h"
#include "startup/config/AgeRestriction.h"
#include "storage/save/facades/InventorySave.h"
#include "storage/save/facades/OnboardingSave.h"
#include "storage/save/facades/UserSave.h"
#include "support/SafeAreaTestSupport.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/list/Container.h"
#include "ui/framework/list/ScrollView.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/social/friends/CollectCoinsScreenManager.h"
#include "ui/social/friends/FriendsFooter.h"
#include "ui/social/login/FbPromotionPopup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

using Login = Globals::LogInState;
using State = CollectCoinsScreenState;

// Bits of the flags passed to Evaluate, telling which networks' friends are consolidated; they
// combine with a bitwise or.
constexpr int kFb = 1;
constexpr int kGc = 2;

TEST(CollectCoinsScreenManagerTest, StateByLoginConsolidationAndDebugSwitch) {
    struct Case {
        Login login;
        int flags;
        bool debug;
        State expected;
    };
    // A network counts only when the player is logged in to it and its flag is set too. Both
    // logins with just the Game Center flag give GameCenter, and a Game Center login with just the
    // Facebook flag gives Offline. The debug switch adds Facebook without login or flag, so Game
    // Center with its own flag becomes the combined state.
    const Case cases[] = {
        {Login::Offline, 0, false, State::Offline},
        {Login::Facebook, 0, false, State::Offline}, // logged in, friends not consolidated yet
        {Login::Facebook, kFb, false, State::Facebook},
        {Login::GameCenter, kGc, false, State::GameCenter},
        {Login::GameCenter, kFb, false, State::Offline},
        {Login::Both, kFb | kGc, false, State::FacebookAndGamecenter},
        {Login::Both, kGc, false, State::GameCenter},
        {Login::Offline, 0, true, State::Facebook},
        {Login::GameCenter, kGc, true, State::FacebookAndGamecenter},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CollectCoinsScreenManager::Evaluate(c.login, c.flags, c.debug), c.expected)
            << "login " << static_cast<int>(c.login) << " flags " << c.flags << " debug " << c.debug;
}

TEST(CollectCoinsScreenManagerTest, OnlyAChangeRaisesTheEvent) {
    CollectCoinsScreenManager manager;
    std::vector<State> seen;
    auto connection = manager.OnCollectCoinsScreenStateChangedEvent.Subscribe([&](State s) { seen.push_back(s); });
    // A new manager already starts as Offline, so setting that raises nothing. Of the three calls
    // only the step to Facebook is a change.
    manager.SetScreenState(State::Offline);
    manager.SetScreenState(State::Facebook);
    manager.SetScreenState(State::Facebook);
    EXPECT_EQ(seen, (std::vector<State>{State::Facebook}));
}

// Turns composed rows into one line of text so that a case can compare order, kind, colour and
// lock at once. A friend is named by its run count, so friends within one case need different
// counts to be told apart.
std::string Describe(const FriendsOnlineScreen::Composition& rows) {
    std::string out;
    for (const CollectCoinsCell& row : rows.cells) {
        if (!out.empty()) out += ' ';
        switch (row.cellType) {
        case CollectCoinsCellType::FRIEND:
            out += "F" + std::to_string(row.friendEntry->games);
            break;
        case CollectCoinsCellType::DUMMYFRIEND:
            out += "D" + std::to_string(row.dummyIndex);
            break;
        case CollectCoinsCellType::RECOMMEND_BUTTON:
            out += "R";
            break;
        case CollectCoinsCellType::SPACE:
            out += "S";
            break;
        default:
            // An unexpected kind of row stays visible in the text and fails the comparison, where
            // leaving it out would hide it.
            out += "?";
        }
        if (row.cellType == CollectCoinsCellType::FRIEND || row.cellType == CollectCoinsCellType::DUMMYFRIEND)
            out += row.useDarkColour ? "d" : "c";
        if (row.disableScrolling) out += '*';
    }
    return out;
}

// Entries with nothing but a run count, in the order given, which is enough for Compose and
// Describe.
SocialManager::FriendList Friends(const std::vector<int>& runs) {
    SocialManager::FriendList list;
    for (int n : runs) {
        auto f = std::make_shared<Friend>();
        f->games = n;
        list.push_back(f);
    }
    return list;
}

TEST(FriendsOnlineScreenComposeTest, RowsBannerAndOverlayByState) {
    // Inputs takes the crew by pointer, so this list has to stay alive as long as the inputs built
    // from it.
    const std::vector<CollectCoinsDummy> defaults = CollectCoinsDummyData::GetDefaultDummyList();
    // The default crew without the finished one (index 13), alternating from dark.
    const std::string allButFinished = "D0d D1c D2d D3c D4d D5c D6d D7c D8d D9c D10d D11c D12d";
    struct Case {
        const char* name;
        State state;
        std::vector<int> friends;
        bool dialogs;
        std::string rows;
        bool banner, overlay;
    };
    // Placeholders 0 to 2 are the ones with an open pouch, and they are the only ones a social
    // network state keeps. Colours alternate over the crew rows whatever their kind, so F40 after
    // D2d is clear. Game Center changes at three friends: with two, the friends' rows are locked
    // and the placeholders follow under the overlay. The recommend row needs both a social network
    // state and dialog support.
    const Case cases[] = {
        {"offline: every placeholder but the finished one", State::Offline, {}, true, allButFinished, true, true},
        {"social network: open pouches first, the friends, the recommend row",
         State::Facebook,
         {40, 3},
         true,
         "D0d D1c D2d F40c F3d R S",
         false,
         false},
        {"social network without dialogs: no recommend row",
         State::FacebookAndGamecenter,
         {40},
         false,
         "D0d D1c D2d F40c S",
         false,
         false},
        {"Game Center with 3 friends: draggable, no placeholders",
         State::GameCenter,
         {30, 20, 10},
         true,
         "F30d F20c F10d S",
         true,
         false},
        {"Game Center with 2 friends: locked, then the placeholders",
         State::GameCenter,
         {30, 20},
         true,
         "F30d* F20c* D0d D1c D2d D3c D4d D5c D6d D7c D8d D9c D10d D11c D12d S",
         true,
         true},
    };
    for (const Case& c : cases) {
        FriendsOnlineScreen::Inputs inputs;
        inputs.state = c.state;
        inputs.friends = Friends(c.friends);
        inputs.dummies = &defaults;
        inputs.dialogsSupported = c.dialogs;
        const FriendsOnlineScreen::Composition rows = FriendsOnlineScreen::Compose(inputs);
        EXPECT_EQ(Describe(rows), c.rows) << c.name;
        EXPECT_EQ(rows.banner, c.banner) << c.name;
        EXPECT_EQ(rows.lockOverlay, c.overlay) << c.name;
    }
}

TEST(FriendsOnlineScreenComposeTest, AFinishedPlaceholderIsOneCollectedWithoutProgress) {
    // Name, collected or not, and runs made. B and D are collected with no runs above zero, so
    // they are finished and drop out; E has no runs either but its pouch is still open, so it
    // stays.
    const std::vector<CollectCoinsDummy> crew = {
        {"A", false, 5}, {"B", true, 0}, {"C", true, 1}, {"D", true, -3}, {"E", false, 0}};
    FriendsOnlineScreen::Inputs inputs;
    inputs.dummies = &crew;
    // The number after D is the place in the crew, not in the list, while the colour follows the
    // rows shown: C at index 2 is the second row and therefore clear.
    EXPECT_EQ(Describe(FriendsOnlineScreen::Compose(inputs)), "D0d D2c D4d");
    // The social network state keeps only the open pouches, A and E. C has a run but has been
    // collected, so it goes too. Dialog support is left at its default, and no recommend row
    // appears.
    inputs.state = State::Facebook;
    EXPECT_EQ(Describe(FriendsOnlineScreen::Compose(inputs)), "D0d D4c S");
}

// ---- the screen

class FriendsOnlineScreenTest : public ScreenControllerTest {
protected:
    // The order matters: the screens are registered and the default crew is saved before the
    // controller shows anything. Saving the crew here also undoes what an earlier test collected
    // or replaced. A test that wants another crew saves it before calling Open.
    void SetUp() override {
        ScreenControllerTest::SetUp();
        engine::Screen::SetResolution(1080, 1920);
        Adult();
        Social::SocialBackendClient::OverrideForTests(Social::SocialBackendClient::Config{});
        SocialScreens::Register();
        RegisterScreen("FrontScreen");
        UserSave::SetCollectCoinsDummyData(CollectCoinsDummyData::GetDefaultDummyList());
        Controller();
        controller->PushScreen("FrontScreen");
        Frames(2);
    }
    void TearDown() override {
        Globals::DEBUG_USE_DEBUG_LOGIN_STATE = false;
        // The event is static and tests subscribe with lambdas that refer to their own locals, so
        // no subscriber may outlive its test.
        FriendHelperCrew::OnFriendCoinsReceived.Clear();
        ScreenControllerTest::TearDown();
        SocialScreens::Unregister();
        Social::SocialBackendClient::OverrideForTests(std::nullopt);
        SocialManager::ResetForTests();
        Info::AgeRestriction::ResetForTests();
    }
    // Clears the earlier birthday and consent before registering new ones, so a test may call for
    // another age afterwards.
    static void Adult() {
        Info::AgeRestriction::ResetForTests();
        Info::AgeRestriction::RegisterUserBirthday(::DateTime(1990, 6, 15));
        Info::AgeRestriction::RegisterConsent(true);
    }
    // Pushes the screen by name, gives it a few frames to fill its list, then takes the instance
    // from the controller's cache. To see the rows composed again, a test first pushes FrontScreen
    // and then calls this once more.
    FriendsOnlineScreen& Open() {
        controller->PushScreen(std::string(UIScreens::FRIENDS_SCREEN));
        Frames(3);
        auto* screen = dynamic_cast<FriendsOnlineScreen*>(controller->GetScreenFromCache(UIScreens::FRIENDS_SCREEN));
        EXPECT_NE(screen, nullptr);
        return *screen;
    }
    // The crew rows the list shows, in list order.
    static std::vector<FriendHelperCrew*> ShownRows(const FriendsOnlineScreen& screen) {
        // Only rows in view have a container, so this can be shorter than content(). Recommend and
        // spacer rows carry no FriendHelperCrew and are left out. Sorting by position makes index
        // 0 the topmost crew row without relying on the order in which the recycler holds its
        // containers.
        std::vector<std::pair<int32_t, FriendHelperCrew*>> rows;
        for (const auto& c : screen._collectCoinsListView->recycler()->activeContainers)
            if (auto* row = c->prefabInstance->GetComponent<FriendHelperCrew>())
                rows.emplace_back(c->positionIndex, row);
        std::sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<FriendHelperCrew*> out;
        for (const auto& [index, row] : rows)
            out.push_back(row);
        return out;
    }
    // Takes null as not shown and looks at the object's own flag alone, so a hidden parent does
    // not count.
    static bool Shown(const engine::GameObject* go) { return go && go->activeSelf(); }
    static float Progress(const FriendHelperCrew& row) { return row._progress->slider->value(); }
    // Checks first that the object itself is what a touch at its centre would hit. When something
    // lies over it, this returns false without tapping, so the test reports the cover and not a
    // missing effect.
    bool TapOn(engine::GameObject& go) {
        const engine::Vector2 centre = engine::ui::Query::ScreenCenter(go);
        if (engine::ui::Query::HitTest(centre.x, centre.y).object != &go) return false;
        Tap(centre);
        Frames(2);
        return true;
    }
};

// On a phone with bands at the top and the bottom the list starts below the top band
// and ends above the bottom one, and its clip shrinks with it.
TEST_F(FriendsOnlineScreenTest, TheListKeepsClearOfTheSafeAreaBands) {
    devicetest::ListEdges seen[2];
    // Each pass needs a screen built under its own device, so the fixture is torn down and set up
    // again inside the loop. The calls stay paired: the last SetUp here is matched by the TearDown
    // that gtest runs after the test.
    for (const bool bands : {false, true}) {
        SCOPED_TRACE(bands ? "with bands" : "without bands");
        std::optional<devicetest::NotchedPhone> phone;
        if (bands) {
            // Lives until the end of this pass. The safe area is reset after the phone is in
            // place, so that it is worked out for this device.
            phone.emplace();
            Utilities::SafeArea::ResetForTests();
        }
        FriendsOnlineScreen& screen = Open();
        ASSERT_EQ(Utilities::SafeArea::IsRestricted(), bands);
        seen[bands ? 1 : 0] = devicetest::ReadListEdges(*screen._scrollPanel);
        TearDown();
        SetUp();
    }
    engine::Application::SetFlavour(engine::DeviceFlavour::Android);
    devicetest::ExpectTheListClearsTheBands(seen[0], seen[1]);
}

TEST_F(FriendsOnlineScreenTest, OfflineThePlaceholdersShowTheirPouchesAndProgressUnderTheBanner) {
    FriendsOnlineScreen& screen = Open();
    // content() counts the whole list, in view or not: the fourteen default placeholders less the
    // finished one.
    EXPECT_EQ(screen.content().size(), 13u);
    EXPECT_TRUE(screen._facebookContentObject->activeSelf());
    EXPECT_TRUE(screen._lockContent->activeSelf());
    const std::vector<FriendHelperCrew*> rows = ShownRows(screen);
    ASSERT_GE(rows.size(), 5u);
    // An open pouch shows its collect button, under the lock sprite while offline, and hides the
    // bar. The rows after these have been collected already and show their saved runs out of the
    // 25 a pouch takes, 24 and 22.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(Shown(rows[i]->_collectButton.get())) << i;
        EXPECT_FALSE(rows[i]->_progress->gameObject()->activeSelf()) << i;
        EXPECT_EQ(rows[i]->_coinpouchSprite->spriteName(), FriendHelperCrew::kLockSprite) << i;
    }
    EXPECT_FALSE(Shown(rows[3]->_collectButton.get()));
    EXPECT_FLOAT_EQ(Progress(*rows[3]), 24.0f / 25.0f);
    EXPECT_FLOAT_EQ(Progress(*rows[4]), 22.0f / 25.0f);
}

// Every sprite the screen's template names is one the shipped atlases hold: a pouch
// without one would show nothing once the player logs in.
TEST_F(FriendsOnlineScreenTest, TheTemplateNamesOnlySpritesTheAtlasesHold) {
    // Has to be in place before Open, since sprites are looked up while the screen is built and
    // shown.
    engine::ScopedLogCapture log;
    FriendsOnlineScreen& screen = Open();
    const std::vector<FriendHelperCrew*> rows = ShownRows(screen);
    // With no rows bound, the log would be free of errors without proving anything.
    ASSERT_FALSE(rows.empty());
    EXPECT_FALSE(log->Contains(engine::LogType::Error, "[UI] no atlas has the sprite"));
    EXPECT_FALSE(log->Contains(engine::LogType::Error, "has no sprite"));
}

TEST_F(FriendsOnlineScreenTest, APlaceholderPouchIsPaidCountedAndSavedOnce) {
    InventorySave::SetCoins(100);
    // The stat is compared as a difference, so what it held before this test does not matter.
    const int32_t before = StatTools::GetValue(Stat::CoinsFriends);
    std::vector<int32_t> received;
    auto connection = FriendHelperCrew::OnFriendCoinsReceived.Subscribe([&](int32_t n) { received.push_back(n); });
    FriendsOnlineScreen& screen = Open();
    FriendHelperCrew* row = ShownRows(screen).at(0);
    ASSERT_TRUE(TapOn(*row->_collectButton)) << "something covers the collect button";
    ASSERT_EQ(received.size(), 1u);
    // The amount varies within a range whose upper end is excluded. The event tells what was paid,
    // and the coins and the stat are checked against that amount.
    EXPECT_GE(received[0], FriendHelperCrew::REWARD_MIN);
    EXPECT_LT(received[0], FriendHelperCrew::REWARD_MAX);
    EXPECT_EQ(InventorySave::coins(), 100 + received[0]);
    EXPECT_EQ(StatTools::GetValue(Stat::CoinsFriends), before + received[0]);
    EXPECT_TRUE(UserSave::collectCoinsDummyData()[0].hasBeenCollected);
    EXPECT_TRUE(OnboardingSave::hasCollectedFromFriends());
    EXPECT_FALSE(Shown(row->_collectButton.get()));
    EXPECT_FLOAT_EQ(Progress(*row), 0.0f);
    // Shown again, the collected placeholder with no runs is finished: not listed.
    controller->PushScreen("FrontScreen");
    Frames(2);
    FriendsOnlineScreen& again = Open();
    // Thirteen rows less the one just collected. Opening the screen a second time pays nothing
    // more.
    EXPECT_EQ(again.content().size(), 12u);
    EXPECT_EQ(received.size(), 1u);
}

TEST_F(FriendsOnlineScreenTest, ASavedProgressPastOnePouchShowsAndKeepsTheRest) {
    // More than a pouch's worth of runs loses 25 when shown, and the rest is saved back: 30
    // becomes 5 and 26 becomes 1. Exactly 25 stays, since 0 would make a collected placeholder
    // finished and take it off the list.
    std::vector<CollectCoinsDummy> crew = {
        {"DUMMY_FRIEND_NAME_1", true, 30}, {"DUMMY_FRIEND_NAME_2", true, 26}, {"DUMMY_FRIEND_NAME_3", true, 25}};
    UserSave::SetCollectCoinsDummyData(crew);
    FriendsOnlineScreen& screen = Open();
    const std::vector<FriendHelperCrew*> rows = ShownRows(screen);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_FLOAT_EQ(Progress(*rows[0]), 5.0f / 25.0f);
    EXPECT_EQ(UserSave::collectCoinsDummyData()[0].fakeProgress, 5);
    EXPECT_EQ(UserSave::collectCoinsDummyData()[1].fakeProgress, 1);
    EXPECT_EQ(UserSave::collectCoinsDummyData()[2].fakeProgress, 25);
}

TEST_F(FriendsOnlineScreenTest, APlaceholderNameTheLanguageLacksBecomesOneOfTheNine) {
    UserSave::SetCollectCoinsDummyData({{"NO_SUCH_KEY", false, 0}});
    Open();
    const std::string name = UserSave::collectCoinsDummyData()[0].name;
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // name begins with the prefix. The replacement is saved too, which is why the save is read
    // here and not the row.
    EXPECT_EQ(name.rfind("DUMMY_FRIEND_NAME_", 0), 0u) << name;
    // Which of the nine is chosen is left open; only the number's range is checked.
    const int n = std::stoi(name.substr(std::string("DUMMY_FRIEND_NAME_").size()));
    EXPECT_GE(n, 1);
    EXPECT_LE(n, 9);
}

// A friend's row as the list binds it, placed on the open screen so taps reach it.
class CrewRowTest : public FriendsOnlineScreenTest {
protected:
    // Makes a single row through the list's own adapter, using the open screen's templates, so
    // binding runs as it does in the real list. The cell keeps its default type, which binds as a
    // friend. Each call opens the friends screen, so a test that binds again returns to
    // FrontScreen in between.
    FriendHelperCrew& Bind(const std::shared_ptr<Friend>& entry) {
        FriendsOnlineScreen& screen = Open();
        content.clear();
        CollectCoinsCell& cell = content.emplace_back();
        cell.friendEntry = entry;
        adapter = std::make_unique<CollectCoinsListAdapter>(
            content, CollectCoinsListAdapter::Templates{screen._friendTemplate, screen._recommendTemplate,
                                                        screen._spaceTemplate});
        // With null the adapter makes a new container; handing it an existing one binds that same
        // row again, as the reuse test does.
        container = adapter->GetContainer(nullptr, 0, false);
        // Above the screen's own list, which would take the taps.
        engine::GameObject* layer = engine::GameObject::Create("RowLayer");
        layer->transform()->SetParent(screen.gameObject()->transform(), false);
        layer->AddComponent<engine::ui::Panel>()->SetDepth(50);
        engine::Transform* row = container->prefabInstance->transform();
        row->SetParent(layer->transform(), false);
        Frames(1);
        return *container->prefabInstance->GetComponent<FriendHelperCrew>();
    }
    // A row works from the runs not yet cashed in, the difference between the two numbers. The
    // Game Center alias supplies a name that a test can change later.
    static std::shared_ptr<Friend> MakeFriend(int games, int cashedIn) {
        auto f = std::make_shared<Friend>();
        f->userid = 7;
        f->games = games;
        f->status.gamesCashedIn = cashedIn;
        f->gcProfile = std::make_shared<GameCenterProfile>();
        f->gcProfile->alias = "Ana";
        return f;
    }

    // The adapter reads this vector at each bind, so a test can edit a cell and bind again.
    // Members are destroyed in reverse order, so the cells outlast the adapter and the container.
    std::vector<CollectCoinsCell> content;
    std::unique_ptr<CollectCoinsListAdapter> adapter;
    std::shared_ptr<UI::TScrollView::Container> container;
};

TEST_F(CrewRowTest, ProgressOrPouchByRunsToCashIn) {
    struct Case {
        int games, cashedIn;
        bool button;
        float progress;
    };
    // Runs to cash in are games less cashed in, and 25 of them make a pouch. 24 fills 24/25 = 0.96
    // of the bar, 50 less 30 leaves 20 and fills 0.8, and 10 less 30 is -20, which shows as an
    // empty bar. With a pouch the bar's value is not checked.
    const Case cases[] = {
        {24, 0, false, 0.96f}, {25, 0, true, 0.0f},   {40, 0, true, 0.0f},
        {50, 30, false, 0.8f}, {10, 30, false, 0.0f}, // the backend's count went down below what was cashed in
    };
    for (const Case& c : cases) {
        FriendHelperCrew& row = Bind(MakeFriend(c.games, c.cashedIn));
        EXPECT_EQ(Shown(row._collectButton.get()), c.button) << c.games << "/" << c.cashedIn;
        if (!c.button) {
            EXPECT_NEAR(Progress(row), c.progress, 1e-5f) << c.games << "/" << c.cashedIn;
        }
        controller->PushScreen("FrontScreen");
        Frames(2);
    }
}

TEST_F(CrewRowTest, AFriendsPouchPaysOnceAndTheCountStartsAgain) {
    // Starting from zero makes the coin balance equal to what the pouch paid.
    InventorySave::SetCoins(0);
    ASSERT_NE(SocialManager::instance(), nullptr);
    const std::shared_ptr<Friend> ana = MakeFriend(40, 0);
    FriendHelperCrew& row = Bind(ana);
    ASSERT_TRUE(TapOn(*row._collectButton));
    const int32_t paid = InventorySave::coins();
    EXPECT_GE(paid, FriendHelperCrew::REWARD_MIN);
    EXPECT_LT(paid, FriendHelperCrew::REWARD_MAX);
    // Collecting cashes in all 40 runs, not just 25: the 15 beyond the pouch are not carried over.
    // That is why 42 runs later show 2/25 and not 17/25.
    EXPECT_EQ(ana->gamesToCashIn(), 0);
    EXPECT_FALSE(Shown(row._collectButton.get()));
    EXPECT_FLOAT_EQ(Progress(row), 0.0f);
    EXPECT_EQ(analytics.events.back(), "Friend reward collect");
    // Two runs later the row counts from there.
    ana->games = 42;
    row.InitFriend(ana, false);
    EXPECT_NEAR(Progress(row), 2.0f / 25.0f, 1e-5f);
    // Binding the row again pays nothing.
    EXPECT_EQ(InventorySave::coins(), paid);
}

TEST_F(CrewRowTest, ThePokeIsOfferedADayAfterTheFirstSight) {
    ASSERT_NE(SocialManager::instance(), nullptr);
    // A new friend's poke time is still the minimum value. Without the clock started at the first
    // sight, such a friend would count as long overdue and be offered for a poke at once.
    const std::shared_ptr<Friend> ana = MakeFriend(3, 0);
    FriendHelperCrew& row = Bind(ana);
    EXPECT_FALSE(row._pokeHelper->active());
    ASSERT_NE(ana->status.lastPokeTime, DateTime::MinValue()) << "the first sight starts the poke clock";
    // Seen again within the day: still no poke.
    row.InitFriend(ana, false);
    EXPECT_FALSE(row._pokeHelper->active());
    // A day later it is offered; a poke takes it away and counts.
    ana->status.lastPokeTime = Tessal::CDateTime::UtcNow() - TimeSpan::FromDays(1) - TimeSpan::FromSeconds(1);
    row.InitFriend(ana, false);
    ASSERT_TRUE(row._pokeHelper->active());
    const int32_t pokes = StatTools::GetValue(Stat::PokeFriend);
    ASSERT_TRUE(TapOn(*row._pokeHelper->_pokeButtonContainer)) << "something covers the poke button";
    EXPECT_FALSE(row._pokeHelper->active());
    EXPECT_EQ(StatTools::GetValue(Stat::PokeFriend), pokes + 1);
    // The poke starts the clock afresh, so the friend is not due again at once.
    EXPECT_FALSE(ana->shouldBePoked(Tessal::CDateTime::UtcNow()));
}

TEST_F(CrewRowTest, ARowReusedForAPlaceholderNoLongerFollowsItsFriendOrItsLock) {
    const std::shared_ptr<Friend> ana = MakeFriend(3, 0);
    FriendHelperCrew& row = Bind(ana);
    // Locks the row through its cell, then binds the same container again. The drag component must
    // really be off here, or finding it on after the reuse would prove nothing.
    content[0].disableScrolling = true;
    adapter->GetContainer(container, 0, false);
    auto* drag = container->prefabInstance->GetComponent<engine::ui::DragScrollView>();
    ASSERT_FALSE(drag->enabled());
    // The same row now shows the first placeholder.
    content[0] = CollectCoinsCell{};
    content[0].cellType = CollectCoinsCellType::DUMMYFRIEND;
    adapter->GetContainer(container, 0, false);
    EXPECT_TRUE(drag->enabled());
    EXPECT_TRUE(row.isDummyFriend());
    const std::string placeholderName = row._friendName->text();
    ana->gcProfile->alias = "Ana again";
    // Stands in for a late update of the friend the row used to show. If the row were still
    // subscribed, the placeholder's name would be overwritten with "Ana again".
    ana->updated.Invoke();
    EXPECT_EQ(row._friendName->text(), placeholderName);
    EXPECT_FALSE(ana->updated.HasSubscribers());
}

// A network that is never logged in and only counts login requests. It accepts the request but
// does not call back, so the login stays unfinished and the test sees just the first step.
class LoginCounter : public ISocialNetwork {
public:
    bool facebookIsLoggedIn() const override { return false; }
    bool FacebookLogin(std::function<void(bool)>) override {
        ++logins;
        return true;
    }
    void FacebookLogout() override {}
    int logins = 0;
};

TEST_F(FriendsOnlineScreenTest, TheRecommendRowLogsInFirstWhenNotLoggedIn) {
    LoginCounter social;
    SocialNetwork::Install(&social);
    // Removes the stub on any way out, including an ASSERT that returns early. Being declared
    // after the stub, it is destroyed before it, so the network never points at a dead object.
    struct Uninstall {
        LoginCounter* s;
        ~Uninstall() { SocialNetwork::Remove(s); }
    } uninstall{&social};
    // The debug login switch counts as the social network: the list ends with the recommend row.
    Globals::DEBUG_USE_DEBUG_LOGIN_STATE = true;
    FriendsOnlineScreen& screen = Open();
    // The list has been composed by now, so the recommend row stays, and the tap below runs with
    // the switch off, against the stub that reports no login.
    Globals::DEBUG_USE_DEBUG_LOGIN_STATE = false;
    engine::GameObject* button = nullptr;
    // The recommend row has no crew component for ShownRows to find, so its button is looked up by
    // name among the containers in view.
    for (const auto& c : screen._collectCoinsListView->recycler()->activeContainers)
        if (engine::Transform* t = c->prefabInstance->transform()->Find("RecommendButton")) button = t->gameObject();
    ASSERT_NE(button, nullptr) << "the recommend row is in view";
    EXPECT_FALSE(screen._facebookContentObject->activeSelf());
    ASSERT_TRUE(TapOn(*button)) << "something covers the recommend button";
    EXPECT_EQ(social.logins, 1);
}

TEST_F(FriendsOnlineScreenTest, TheFooterHidesTheFriendsTabFromAnAgeRestrictedPlayer) {
    for (bool restricted : {false, true}) {
        Info::AgeRestriction::ResetForTests();
        // Age and consent are registered before Open, so they already hold when the footer
        // appears.
        Info::AgeRestriction::RegisterUserBirthday(restricted ? ::DateTime(2020, 1, 1) : ::DateTime(1990, 6, 15));
        Info::AgeRestriction::RegisterConsent(true);
        FriendsOnlineScreen& screen = Open();
        // Passing true includes inactive objects, so the footer is found even if it is hidden.
        const FriendsFooter* footer = screen.gameObject()->GetComponentInChildren<FriendsFooter>(true);
        ASSERT_NE(footer, nullptr);
        EXPECT_EQ(footer->_collectButton->activeSelf(), !restricted) << restricted;
        // Leaves the friends screen so that the next Open shows it again under the other age.
        controller->PushScreen("FrontScreen");
        Frames(2);
    }
}

} // namespace
