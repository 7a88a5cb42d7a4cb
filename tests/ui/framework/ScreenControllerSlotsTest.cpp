// What the lower libraries hear of the controller through their slots, with and
// without a controller in the scene.
#include "ui/framework/controller/access/ScreenControllerSlots.h"
#include "ScreenControllerTestSupport.h"
#include "engine/rendering/Shader.h"
#include "engine/ui/core/Messages.h"
#include "progression/hooks/AwardScreens.h"
#include "track/themes/ThemeManager.h"

#include <gtest/gtest.h>

namespace {

// Writes "UpdateColors" into the shared call list when that name is sent to it and answers true.
// Another name gets false and leaves no line, so counting the lines counts the messages that
// arrived.
class ColorsReceiver : public engine::Behaviour, public engine::ui::IMessageReceiver {
public:
    ColorsReceiver() = default;
    ColorsReceiver(const ColorsReceiver&) = default;
    bool OnMessage(std::string_view method, const engine::ui::MessageArgument&) override {
        if (method != "UpdateColors") return false;
        screentest::Call("UpdateColors");
        return true;
    }
};

class ScreenControllerSlotsTest : public ScreenControllerTest {
protected:
    // The base runs first because it clears the call list and prepares the storage that the
    // controller will use. The registrations only make templates available: a screen is built when
    // it is first asked for.
    void SetUp() override {
        ScreenControllerTest::SetUp();
        RegisterScreen("FrontScreen");
        RegisterScreen("GameOverScreen");
        RegisterScreen("NotebookScreen");
        RegisterScreen("PauseUI");
        RegisterPopup("A");
        // Registered by hand, since RegisterPopup would build a TestPopup without the receiver
        // that has to hear the message.
        Register("Prefabs/Popups/WelcomePopup", [](engine::GameObject& t) {
            t.AddComponent<PopupTemplate>();
            t.AddComponent<ColorsReceiver>();
        });
    }

    // The slots are built with the fixture, before a test calls Controller(). They therefore have
    // to look for the controller at each call and cannot keep what they found when they were made.
    ScreenControllerRunInterface run;
    ScreenControllerMenuScreens menu;
    ScreenControllerScreenRequests requests;
    ScreenControllerHousekeepingScreens housekeeping;
    ScreenControllerAutomationGame automation;
};

TEST_F(ScreenControllerSlotsTest, WithoutAControllerTheSlotsAnswerAsWhenNothingIsInstalled) {
    run.ShowMainMenu();
    run.QueuePopup("A");
    requests.PushPopup("A");
    automation.PushScreen("FrontScreen");
    EXPECT_EQ(run.TopScreenName(), "");
    EXPECT_FALSE(run.PauseScreenIsShown());
    // This slot tells "no screen" apart from an empty name: it answers nullopt where the others
    // answer "".
    EXPECT_EQ(menu.GetTopScreenName(), std::nullopt);
    EXPECT_EQ(menu.GetCurrentPopupName(), "");
    // Without a controller the answer is "blocked", so a celebration is held back. With a
    // controller and a popup that blocks nothing it turns to false, as the next test shows.
    EXPECT_TRUE(requests.IsCelebrationPopupBlocked());
    EXPECT_EQ(housekeeping.GetAmountOfCachedScreens(), 0);
    EXPECT_EQ(housekeeping.topScreenName(), "");
    EXPECT_FALSE(housekeeping.automationRunning());
    EXPECT_EQ(automation.TopScreenName(), "");
    EXPECT_FALSE(automation.IsInstantiated()) << "no run controller either";
}

TEST_F(ScreenControllerSlotsTest, EverySlotSeesTheControllersStackAndQueue) {
    Controller();
    automation.PushScreen("FrontScreen");
    requests.QueuePopup("A");
    EXPECT_EQ(run.TopScreenName(), "FrontScreen");
    EXPECT_EQ(menu.GetTopScreenName(), std::optional<std::string>("FrontScreen"));
    EXPECT_EQ(menu.GetCurrentPopupName(), "A");
    EXPECT_EQ(automation.CurrentPopupName(), "A");
    EXPECT_EQ(housekeeping.topScreenName(), "FrontScreen");
    // The two are FrontScreen and popup A. NotebookScreen has a template too, but FrontScreen
    // shows no background, so it is not loaded and not counted.
    EXPECT_EQ(housekeeping.GetAmountOfCachedScreens(), 2);
    EXPECT_FALSE(requests.IsCelebrationPopupBlocked());
    automation.ClosePopup();
    EXPECT_EQ(menu.GetCurrentPopupName(), "");
    run.GameOverTriggered();
    EXPECT_EQ(automation.TopScreenName(), "GameOverScreen");
    automation.GoToMainMenuFromGame();
    EXPECT_EQ(automation.TopScreenName(), "FrontScreen");
}

TEST_F(ScreenControllerSlotsTest, TheLowerLibrariesNoticesHearEachChange) {
    Controller();
    std::vector<std::string> heard;
    // The handlers hold a reference to the local list, while the connections stay in the fixture
    // until TearDown. TearDown drops them before it takes the scene apart, so no late notice
    // reaches a list that is gone.
    connections.push_back(MenuScreens::changedScreen().Subscribe(
        [&](const std::string& name) { heard.push_back("presentation " + name); }));
    connections.push_back(AwardScreens::OnNavigatedToScreen.Subscribe(
        [&](const std::string& name) { heard.push_back("awards " + name); }));
    connections.push_back(AutomationGame::OnNavigatedToScreen.Subscribe(
        [&](std::string_view name) { heard.push_back("automation screen " + std::string(name)); }));
    connections.push_back(AutomationGame::OnPopupShown.Subscribe(
        [&](std::string_view name) { heard.push_back("automation popup " + std::string(name)); }));
    connections.push_back(housekeeping.OnChangedScreen().Subscribe(
        [&](const std::string& name) { heard.push_back("housekeeping " + name); }));
    run.ShowMainMenu();
    // The front screen is not up as soon as the menu is asked for. Two frames let it arrive, so
    // its notices come before those of the popup.
    Frames(2);
    run.QueuePopup("A");
    BackKey();
    // Four notices belong to the front screen, three to the opened popup and three to its closing.
    // The awards and the automation's screen notice stay silent for popups. Closing A reports
    // FrontScreen as the changed screen again, and the automation hears an empty popup name.
    EXPECT_EQ(heard, (std::vector<std::string>{"housekeeping FrontScreen", "presentation FrontScreen",
                                               "awards FrontScreen", "automation screen FrontScreen", "housekeeping A",
                                               "presentation A", "automation popup A", "housekeeping FrontScreen",
                                               "presentation FrontScreen", "automation popup "}))
        << "the housekeeping's notice is the controller's own";
}

TEST_F(ScreenControllerSlotsTest, ThePauseScreenIsShownWhenItIsOnTop) {
    Controller();
    automation.PushScreen("FrontScreen");
    EXPECT_FALSE(run.PauseScreenIsShown());
    // No run: the controller refuses the pause screen.
    automation.PushScreen("PauseUI");
    EXPECT_FALSE(run.PauseScreenIsShown());
}

TEST_F(ScreenControllerSlotsTest, ALoadedScreenIsToldByNameToApplyItsColoursAgain) {
    Controller();
    // Asking for a refresh does not load the popup, so nobody is there to receive the message and
    // the count stays 0.
    requests.RefreshLoadedScreen("WelcomePopup");
    EXPECT_EQ(Count("UpdateColors"), 0) << "not loaded";
    requests.QueuePopup("WelcomePopup");
    // The same request now finds the popup that the queue has loaded, and the message arrives
    // within the call, without a frame in between.
    requests.RefreshLoadedScreen("WelcomePopup");
    EXPECT_EQ(Count("UpdateColors"), 1);
}

TEST_F(ScreenControllerSlotsTest, TheThemeManagerResendsItsShaderValuesAtTheEndOfTheFrameTheAppResumes) {
    Controller();
    ScreenControllerApplicationResume resume;
    // The hook is given the address of a local object, so it has to be removed again before the
    // test ends.
    ApplicationResume::Install(&resume);
    ThemeManager::ResetForTests();
    engine::GameObject* go = engine::GameObject::Create("ThemeManager");
    go->AddComponent<ThemeManager>()->SetTheme(std::make_shared<Theme>());
    Frame();
    // Read after a frame has run, so that writes made while the theme is first applied belong to
    // the starting value. Only the difference from it is checked, not a total.
    const int sent = engine::Shader::GlobalWriteCount("_FogColor");
    // Pausing and resuming inside one frame is enough to ask for the values again. The write
    // itself waits, so the count moves from sent to sent + 1 only with the next Frame().
    engine::Application::RaisePause(true);
    engine::Application::RaisePause(false);
    EXPECT_EQ(engine::Shader::GlobalWriteCount("_FogColor"), sent) << "not before the frame ends";
    Frame();
    EXPECT_EQ(engine::Shader::GlobalWriteCount("_FogColor"), sent + 1);
    engine::DestroyImmediate(go);
    ApplicationResume::Remove(&resume);
    ThemeManager::ResetForTests();
}

TEST_F(ScreenControllerSlotsTest, TheAutomationQueuesACoinRewardForTheCelebration) {
    // Starts at zero because SetUp resets the RewardManager. No controller is made here: the
    // reward is queued and counted without one.
    EXPECT_EQ(automation.RewardsToUnlockCount(), 0);
    automation.QueueCoinReward(1);
    EXPECT_EQ(automation.RewardsToUnlockCount(), 1);
    EXPECT_EQ(automation.KeysToRevive(), 0) << "no revive popup yet";
}

} // namespace
