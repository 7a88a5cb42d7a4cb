// The automated player's walk through the menus over the screen controller: it taps
// each leg's button through the hit test once the interface has settled, and a leg
// that leads nowhere is given up after the same simulated seconds at any frame rate.
#include "app/HeadlessMenuVisit.h"
#include "engine/ui/query/Readiness.h"
#include "ui/framework/ScreenControllerTestSupport.h"
#include "ui/framework/screens/UIScreens.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

// A button that opens the screen of its name's choosing.
class OpenScreen : public engine::Behaviour, public engine::ui::IPointerHandler {
public:
    OpenScreen() = default;
    OpenScreen(const OpenScreen&) = default;
    std::string screen;
    void OnClick() override {
        screentest::Call("tapped " + screen);
        UIScreenController::Instance()->PushScreen(screen);
    }
};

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

} // namespace
