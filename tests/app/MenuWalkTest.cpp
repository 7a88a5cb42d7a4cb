// The automated player's walks through the menus over the screen controller: it taps
// each leg's button through the hit test once the interface has settled, a leg that
// leads nowhere is given up after the same simulated seconds at any frame rate, and a
// leg that opens a popup waits for it.
#include "app/player/HeadlessMenuVisit.h"
#include "engine/ui/query/Readiness.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/screens/UIScreens.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

namespace {

// A button that opens the screen of its name's choosing, or the screen of a group seen
// last, as the front screen's me and shop buttons do.
class OpenScreen : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    OpenScreen() = default;
    OpenScreen(const OpenScreen&) = default;
    std::string screen;
    const std::string* seenLast = nullptr;
    bool popup = false; // the name is a popup's, opened over the screen
    void OnClick() override {
        const std::string opened = seenLast ? *seenLast : screen;
        screentest::Call("tapped " + opened);
        if (opened.empty()) return; // a button that opens nothing
        if (popup)
            UIScreenController::Instance()->PushPopup(opened);
        else
            UIScreenController::Instance()->PushScreen(opened);
    }
};

struct ButtonSpec {
    const char* name;
    std::string_view screen; // empty: the group's screen seen last
    const std::string* seenLast = nullptr;
    bool popup = false;
};

// A screen of the buttons, one under the other.
engine::Resources::TemplateBuilder ScreenOf(std::vector<ButtonSpec> buttons) {
    return [buttons](engine::GameObject& t) {
        t.AddComponent<screentest::TestScreen>();
        t.AddComponent<engine::ui::Panel>();
        float y = 150;
        for (const ButtonSpec& spec : buttons) {
            engine::GameObject* button = engine::GameObject::CreateAsset(spec.name);
            button->transform()->SetParent(t.transform(), false);
            button->transform()->SetLocalPosition({0, y, 0});
            button->AddComponent<engine::ui::Widget>()->SetDimensions(80, 40);
            button->AddComponent<engine::ui::BoxCollider>()->FitToWidget();
            auto* open = button->AddComponent<OpenScreen>();
            open->screen = std::string(spec.screen);
            open->seenLast = spec.seenLast;
            open->popup = spec.popup;
            y -= 60;
        }
    };
}

class MenuWalkTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        Register(std::string(UIScreenController::SCREEN_RESOURCE_PATH) + std::string(UIScreens::FRONT_SCREEN),
                 [](engine::GameObject& t) {
                     t.AddComponent<screentest::TestScreen>();
                     t.AddComponent<engine::ui::Panel>();
                     for (const auto& [name, screen, y] :
                          {std::tuple{"AwardsButton", UIScreens::AWARDS_SCREEN, 0.0f},
                           std::tuple{"StoreButton", UIScreens::STORE_SCREEN, -100.0f}}) {
                         engine::GameObject* button = engine::GameObject::CreateAsset(name);
                         button->transform()->SetParent(t.transform(), false);
                         button->transform()->SetLocalPosition({0, y, 0});
                         button->AddComponent<engine::ui::Widget>()->SetDimensions(80, 40);
                         button->AddComponent<engine::ui::BoxCollider>()->FitToWidget();
                         button->AddComponent<OpenScreen>()->screen = std::string(screen);
                     }
                 });
        RegisterScreen(std::string(UIScreens::AWARDS_SCREEN));
        RegisterScreen(std::string(UIScreens::STORE_SCREEN));
        Controller();
        controller->PushScreen(UIScreens::FRONT_SCREEN);
        Frame();
        ASSERT_EQ(controller->GetTopScreenName(), UIScreens::FRONT_SCREEN);
        Take();
    }

    // From the front screen by the button to the awards screen, where the walk ends.
    static std::vector<HeadlessMenuVisit::Leg> Walk(const char* button) {
        return {{{UIScreens::FRONT_SCREEN}, button}, {{UIScreens::AWARDS_SCREEN}, nullptr}};
    }
    // One frame of the game and the player's step in it; whether the walk goes on.
    bool Step(HeadlessMenuVisit& walk, double seconds = kFrame) {
        Frame(seconds);
        return walk.Step();
    }
};

// While the interface is busy the walk taps nothing; once it settles (or when it is
// settled from the start) the button is tapped at once, with no look of its own first.
TEST_F(MenuWalkTest, TheButtonIsTappedOnceTheInterfaceHasSettled) {
    for (const int busyFrames : {0, 1, 300}) {
        SCOPED_TRACE("busy for " + std::to_string(busyFrames) + " frames");
        controller->PushScreen(UIScreens::FRONT_SCREEN);
        Frame();
        ASSERT_EQ(controller->GetTopScreenName(), UIScreens::FRONT_SCREEN);
        Take();
        HeadlessMenuVisit walk;
        walk.Begin(Walk("AwardsButton"));
        engine::ui::Readiness::InputLock busy = engine::ui::Readiness::LockInput("a popup's entrance");
        for (int frame = 0; frame < busyFrames; ++frame)
            ASSERT_TRUE(Step(walk)) << "frame " << frame;
        EXPECT_EQ(Count("tapped AwardsScreen"), 0);
        EXPECT_EQ(controller->GetTopScreenName(), UIScreens::FRONT_SCREEN);
        busy.Release();
        int frames = 0;
        while (Step(walk) && frames < 60)
            ++frames;
        EXPECT_LE(frames, 4) << "the tap waited beyond the interface's readiness";
        EXPECT_EQ(Count("tapped AwardsScreen"), 1);
        EXPECT_EQ(controller->GetTopScreenName(), UIScreens::AWARDS_SCREEN);
        EXPECT_EQ(walk.reached(), (std::vector<std::string>{"FrontScreen", "AwardsScreen"}));
    }
}

// A leg whose button no tap reaches, or whose button leads off the walk, ends the
// walk after 3 s of simulated time, whatever the frames' length.
TEST_F(MenuWalkTest, ALegThatLeadsNowhereIsGivenUpAfterThreeSimulatedSeconds) {
    struct Case {
        const char* name;
        const char* button;
        double frameSeconds;
        const char* outcome;
    };
    const Case cases[] = {
        {"no button, 60 frames a second", "NoSuchButton", 1.0 / 60,
         "menu walk stopped: no tap reaches NoSuchButton on FrontScreen"},
        {"no button, 30 frames a second", "NoSuchButton", 1.0 / 30,
         "menu walk stopped: no tap reaches NoSuchButton on FrontScreen"},
        {"no button, 20 frames a second", "NoSuchButton", 1.0 / 20,
         "menu walk stopped: no tap reaches NoSuchButton on FrontScreen"},
        {"off the walk, 60 frames a second", "StoreButton", 1.0 / 60,
         "menu walk stopped: StoreScreen is not the screen expected"},
        {"off the walk, 30 frames a second", "StoreButton", 1.0 / 30,
         "menu walk stopped: StoreScreen is not the screen expected"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        controller->PushScreen(UIScreens::FRONT_SCREEN);
        Frame();
        ASSERT_EQ(controller->GetTopScreenName(), UIScreens::FRONT_SCREEN);
        HeadlessMenuVisit walk;
        walk.Begin(Walk(c.button));
        testing::internal::CaptureStdout();
        // Until the frame after the one that gave up, which the walk no longer takes.
        double seconds = 0;
        for (bool goesOn = true; goesOn && seconds < 10; seconds += c.frameSeconds)
            goesOn = Step(walk, c.frameSeconds);
        const std::string told = testing::internal::GetCapturedStdout();
        EXPECT_NE(told.find(c.outcome), std::string::npos) << told;
        EXPECT_GT(seconds, 3.0);
        EXPECT_LT(seconds, 3.0 + 5 * c.frameSeconds) << seconds;
    }
}

// The menus as the game has them: the front screen's me and shop buttons open their
// group's screen seen last, and each group's footer leads to the group's screens and
// back to the front screen.
class MenuGroupsWalkTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        using S = UIScreens;
        const std::string path(UIScreenController::SCREEN_RESOURCE_PATH);
        Register(path + std::string(S::FRONT_SCREEN),
                 ScreenOf({{"MeButton", {}, &meSeenLast}, {"ShopButton", {}, &shopSeenLast}}));
        for (std::string_view screen : {S::CHARACTER_SCREEN, S::BOARD_SCREEN, S::AWARDS_SCREEN})
            Register(path + std::string(screen), ScreenOf({{"MenuButton", S::FRONT_SCREEN},
                                                           {"CharactersButton", S::CHARACTER_SCREEN},
                                                           {"BoardsButton", S::BOARD_SCREEN},
                                                           {"AwardsButton", S::AWARDS_SCREEN}}));
        for (std::string_view screen : {S::STORE_SCREEN, S::UPGRADE_SCREEN, S::FREE_STUFF_SCREEN})
            Register(path + std::string(screen), ScreenOf({{"MenuButton", S::FRONT_SCREEN},
                                                           {"BoostsButton", S::UPGRADE_SCREEN},
                                                           {"EarnCoinsButton", S::FREE_STUFF_SCREEN},
                                                           {"StoreButton", S::STORE_SCREEN}}));
        Controller();
    }

    std::string meSeenLast;
    std::string shopSeenLast;
};

// Whichever screen of its group the me or shop button opens (a visit between runs, or
// the last walk, left it there), the walk goes on by the footer to the character and
// awards screens and to the store and free-stuff screens, and ends on the front screen.
TEST_F(MenuGroupsWalkTest, TheWalkGoesOnFromWhicheverScreenOfAGroupIsSeenLast) {
    using S = UIScreens;
    struct Case {
        std::string_view me;
        std::string_view shop;
    };
    const Case cases[] = {
        {S::CHARACTER_SCREEN, S::STORE_SCREEN},
        {S::BOARD_SCREEN, S::UPGRADE_SCREEN},
        {S::AWARDS_SCREEN, S::FREE_STUFF_SCREEN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.me) + " and " + std::string(c.shop) + " seen last");
        meSeenLast = std::string(c.me);
        shopSeenLast = std::string(c.shop);
        controller->PushScreen(S::FRONT_SCREEN);
        Frame();
        ASSERT_EQ(controller->GetTopScreenName(), S::FRONT_SCREEN);
        HeadlessMenuVisit walk;
        walk.Begin(HeadlessMenuVisit::MenuWalk());
        testing::internal::CaptureStdout();
        double seconds = 0;
        for (bool goesOn = true; goesOn && seconds < 30; seconds += kFrame) {
            Frame();
            goesOn = walk.Step();
        }
        const std::string told = testing::internal::GetCapturedStdout();
        EXPECT_NE(told.find("menu walk done"), std::string::npos) << told;
        EXPECT_EQ(controller->GetTopScreenName(), S::FRONT_SCREEN);
        // The screens the walk is for, in this order, whatever came between.
        const std::vector<std::string> wanted = {"CharacterScreen", "AwardsScreen",    "FrontScreen",
                                                 "StoreScreen",     "FreeStuffScreen", "FrontScreen"};
        const std::vector<std::string>& reached = walk.reached();
        auto at = reached.begin();
        for (const std::string& screen : wanted) {
            at = std::find(at, reached.end(), screen);
            ASSERT_NE(at, reached.end()) << screen << " is missing from the walk, or out of order";
            ++at;
        }
    }
}

// The friends group as the game has it: the front screen's friends button opens the
// group's screen seen last, the footer's tabs lead between the group's screens and
// back, and the top bar's high score opens its popup, which the session closes by the
// back key as it closes every popup before a walk's next step.
class FriendsGroupWalkTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        using S = UIScreens;
        const std::string path(UIScreenController::SCREEN_RESOURCE_PATH);
        Register(path + std::string(S::FRONT_SCREEN),
                 ScreenOf({{"FriendsButton", {}, &friendsSeenLast}, {"ScoreButton", {}, &scoreOpens, true}}));
        for (std::string_view screen : {S::FRIENDS_SCREEN, S::LEADERBOARD_SCREEN, S::ZURERA_SCREEN})
            Register(path + std::string(screen), ScreenOf({{"MenuTab", S::FRONT_SCREEN},
                                                           {"FriendsTab", S::FRIENDS_SCREEN},
                                                           {"LeaderboardTab", S::LEADERBOARD_SCREEN},
                                                           {"ZurEraTab", S::ZURERA_SCREEN}}));
        RegisterPopup(std::string(S::LEADERBOARD_POPUP));
        Controller();
    }

    std::string friendsSeenLast;
    std::string scoreOpens{UIScreens::LEADERBOARD_POPUP}; // empty: the high score opens nothing
};

TEST_F(FriendsGroupWalkTest, TheWalkLooksAtTheCrewAndTheHighScoresAndOpensTheHighScorePopupOnce) {
    using S = UIScreens;
    for (std::string_view seenLast : {S::ZURERA_SCREEN, S::FRIENDS_SCREEN, S::LEADERBOARD_SCREEN}) {
        SCOPED_TRACE(std::string(seenLast) + " seen last");
        friendsSeenLast = std::string(seenLast);
        controller->PushScreen(S::FRONT_SCREEN);
        Frame();
        ASSERT_EQ(controller->GetTopScreenName(), S::FRONT_SCREEN);
        Take();
        HeadlessMenuVisit walk;
        walk.Begin(HeadlessMenuVisit::FriendsWalk(), "friends walk");
        testing::internal::CaptureStdout();
        double seconds = 0;
        for (bool goesOn = true; goesOn && seconds < 30; seconds += kFrame) {
            if (controller->isShowingPopup()) {
                BackKey();
                continue;
            }
            Frame();
            goesOn = walk.Step();
        }
        const std::string told = testing::internal::GetCapturedStdout();
        EXPECT_NE(told.find("friends walk done"), std::string::npos) << told;
        EXPECT_EQ(controller->GetTopScreenName(), S::FRONT_SCREEN);
        EXPECT_FALSE(controller->isShowingPopup());
        EXPECT_EQ(Count("tapped LeaderboardPopup"), 1) << "the popup is opened once, not toggled shut again";
        const std::vector<std::string> wanted = {"FriendsUI", "LeaderboardUI", "FrontScreen", "LeaderboardPopup"};
        const std::vector<std::string>& reached = walk.reached();
        auto at = reached.begin();
        for (const std::string& screen : wanted) {
            at = std::find(at, reached.end(), screen);
            ASSERT_NE(at, reached.end()) << screen << " is missing from the walk, or out of order";
            ++at;
        }
    }
}

// A high score whose tap opens no popup ends the walk there, told, after its taps.
TEST_F(FriendsGroupWalkTest, AHighScoreThatOpensNoPopupStopsTheWalk) {
    using S = UIScreens;
    friendsSeenLast = std::string(S::FRIENDS_SCREEN);
    scoreOpens.clear();
    controller->PushScreen(S::FRONT_SCREEN);
    Frame();
    HeadlessMenuVisit walk;
    walk.Begin(HeadlessMenuVisit::FriendsWalk(), "friends walk");
    testing::internal::CaptureStdout();
    for (double seconds = 0; walk.Step() && seconds < 30; seconds += kFrame)
        Frame();
    const std::string told = testing::internal::GetCapturedStdout();
    EXPECT_NE(told.find("friends walk stopped: ScoreButton on FrontScreen leads nowhere"), std::string::npos) << told;
    EXPECT_EQ(Count("tapped "), 3);
}

} // namespace
