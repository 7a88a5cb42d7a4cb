// The screen stack: pushes, unwinding, switches, going back, the show step's events,
// the background and the world camera, and the top bar.
#include "ScreenControllerTestSupport.h"
#include "engine/rendering/Camera.h"
#include "ui/framework/hooks/WordHuntLetters.h"
#include "ui/framework/screens/UIScreens.h"

#include <gtest/gtest.h>

namespace {

class ScreenStackTest : public ScreenControllerTest {
protected:
    void SetUp() override {
        ScreenControllerTest::SetUp();
        // NotebookScreen is not pushed by the tests here. The controller loads and shows it by
        // itself as the background of the menu screens, so it needs a template as well.
        for (const char* name : {"FrontScreen", "CharacterScreen", "BoardScreen", "AwardsScreen", "IngameUI",
                                 "NotebookScreen", "FriendsUI", "StoreScreen"})
            RegisterScreen(name);
        // The one screen here that wants no top bar, which lets a test see the bar being hidden
        // and shown again.
        RegisterScreen("UpgradeScreen", false);
        // These strings are static and keep their value from one test to the next. Fixed starting
        // values that differ from what the tests expect later make sure that a match comes from a
        // real change.
        UIScreens::friendsMenu_lastScreen = "ZurEraUI";
        UIScreens::meMenu_lastScreen = "CharacterScreen";
        UIScreens::shopMenu_lastScreen = "StoreScreen";
    }
    // The screens' own calls only (no loading, no background, no events).
    static std::vector<std::string> ShowsAndHides(const std::vector<std::string>& calls) {
        std::vector<std::string> out;
        // The suffix alone already drops events, as "WillShow(FrontScreen)" ends with a bracket.
        // "TopBar.Show" and the background's calls do have the suffix, so they are taken out by
        // their prefix.
        for (const std::string& call : calls)
            if (call.ends_with(".Show") || call.ends_with(".Hide"))
                if (!call.starts_with("NotebookScreen") && !call.starts_with("TopBar")) out.push_back(call);
        return out;
    }
    bool Shown(const std::string& name) const {
        // False both for a screen that was never loaded and for one that is loaded but hidden.
        const UIScreen* screen = controller->GetScreenFromCache(name);
        return screen && screen->isActive();
    }
};

TEST_F(ScreenStackTest, PushesAsATable) {
    struct Case {
        const char* what;
        std::vector<std::string> before;
        std::string pushed;
        std::vector<std::string> stack;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"a new screen hides the top and goes on top",
         {"FrontScreen"},
         "CharacterScreen",
         {"FrontScreen", "CharacterScreen"},
         {"FrontScreen.Hide", "CharacterScreen.Show"}},
        {"a stacked screen unwinds the stack to it, adding nothing (only the top was shown)",
         {"FrontScreen", "CharacterScreen", "BoardScreen", "AwardsScreen"},
         "CharacterScreen",
         {"FrontScreen", "CharacterScreen"},
         {"AwardsScreen.Hide", "CharacterScreen.Show"}},
        {"the top screen again repeats the show step but not its Show",
         {"FrontScreen", "CharacterScreen"},
         "CharacterScreen",
         {"FrontScreen", "CharacterScreen"},
         {}},
        {"a name without a template leaves the top where it is",
         {"FrontScreen"},
         "ChallengesScreen",
         {"FrontScreen"},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Takes the previous case's scene away, and the controller with its stack and cache, so
        // each case starts from an empty stack. The root has to be made again before the
        // controller can be placed on it.
        engine::Engine::Shutdown();
        root = MakeRoot();
        Controller();
        for (const std::string& name : c.before)
            controller->PushScreen(name);
        // Throws away the calls of the preparing pushes. The events are recorded only from here
        // on, so the counts below belong to the one push under test.
        Take();
        RecordEvents();
        engine::ScopedLogCapture log;
        controller->PushScreen(c.pushed);
        const std::vector<std::string> calls = Take();
        // Has to happen in each round; otherwise the next RecordEvents would add a second set of
        // handlers and each event would be counted twice.
        connections.clear();
        EXPECT_EQ(controller->screenStack(), c.stack);
        EXPECT_EQ(ShowsAndHides(calls), c.calls);
        EXPECT_TRUE(Shown(c.stack.back())) << "the top is the screen the player sees";
        const bool loaded = c.pushed != "ChallengesScreen";
        // The events come exactly once even when the pushed screen is already on top, although its
        // Show is then left out. A failed load raises none of them.
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "WillShow(" + c.pushed + ")"), loaded ? 1 : 0);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "Changed(" + c.pushed + ")"), loaded ? 1 : 0);
        EXPECT_EQ(std::count(calls.begin(), calls.end(), "Navigated(" + c.pushed + ")"), loaded ? 1 : 0);
        if (!loaded) {
            EXPECT_EQ(log->Count(engine::LogType::Error), 1u);
            EXPECT_TRUE(log->Contains("Attempted to load invalid screenName: ChallengesScreen"));
        }
    }
}

TEST_F(ScreenStackTest, TheShowStepRaisesItsEventsInOrderAroundTheScreensShow) {
    Controller(true).PushScreen("FrontScreen");
    RecordEvents();
    Take();
    controller->PushScreen("CharacterScreen");
    // The new screen is loaded and prepared before the old one is hidden, so a load that fails can
    // leave the old one standing. The background is up before WillShow, the top bar is set just
    // before the screen's Show, and Changed and Navigated follow when the screen is visible.
    EXPECT_EQ(Take(), (std::vector<std::string>{"CharacterScreen.Adjust", "CharacterScreen.Init", "FrontScreen.Hide",
                                                "NotebookScreen.Adjust", "NotebookScreen.Init", "NotebookScreen.Show",
                                                "WillShow(CharacterScreen)", "WillNavigate(CharacterScreen)",
                                                "TopBar.Show", "CharacterScreen.Show", "Changed(CharacterScreen)",
                                                "Navigated(CharacterScreen)"}));
}

TEST_F(ScreenStackTest, BackRaisesNoScreenEventsAndLeavesTheTopBarWhileASwitchRaisesThem) {
    Controller(true).PushScreen("FrontScreen");
    controller->PushScreen("UpgradeScreen");
    RecordEvents();
    Take();
    // UpgradeScreen has hidden the top bar, and FrontScreen would like it shown. Going back does
    // not ask the screen, so the bar stays as it was.
    controller->BackToPreviousScreen();
    EXPECT_EQ(Take(), (std::vector<std::string>{"UpgradeScreen.Hide", "FrontScreen.Show", "NotebookScreen.Hide"}))
        << "no event and no top bar change";
    EXPECT_EQ(controller->screenStack(), (std::vector<std::string>{"FrontScreen"}));

    // FrontScreen is the only screen in the stack here. Going back would be refused, but a switch
    // is allowed because it puts another screen in its place.
    controller->SwitchScreen("AwardsScreen");
    const std::vector<std::string> calls = Take();
    EXPECT_EQ(controller->screenStack(), (std::vector<std::string>{"AwardsScreen"})) << "the top is replaced";
    EXPECT_EQ(ShowsAndHides(calls), (std::vector<std::string>{"FrontScreen.Hide", "AwardsScreen.Show"}));
    EXPECT_EQ(Count("Changed(AwardsScreen)"), 0) << "Take emptied the list";
    // Searches the taken copy, where the event is; the live list is already empty.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Changed(AwardsScreen)"), calls.end());

    // Here a switch differs from a push: pushing the top's own name leaves out its Show, while a
    // switch hides the screen and shows it again.
    controller->SwitchScreen("AwardsScreen");
    EXPECT_EQ(ShowsAndHides(Take()), (std::vector<std::string>{"AwardsScreen.Hide", "AwardsScreen.Show"}))
        << "switching to the top's own name shows it again";
}

TEST_F(ScreenStackTest, BackAndSwitchRefuseWhatTheStackCannotGive) {
    Controller();
    engine::ScopedLogCapture log;
    // With an empty stack there is no top to replace, so the switch logs a message and adds
    // nothing, even though FrontScreen has a template.
    controller->SwitchScreen("FrontScreen");
    EXPECT_TRUE(log->Contains("UIScreenController: Tried to open null screen from a button!"));
    EXPECT_TRUE(controller->screenStack().empty());
    controller->PushScreen("FrontScreen");
    // The last screen cannot be removed, so going back never empties the stack.
    controller->BackToPreviousScreen();
    EXPECT_TRUE(log->Contains("Tried to remove the only screen in the stack. You dun goofed."));
    EXPECT_EQ(controller->screenStack(), (std::vector<std::string>{"FrontScreen"}));
}

TEST_F(ScreenStackTest, TheMenuBackgroundAndTheWorldCameraFollowTheScreen) {
    Controller();
    engine::GameObject* world = engine::GameObject::Create("World Camera");
    auto* camera = world->AddComponent<engine::Camera>();
    controller->mainCamera = camera;
    struct Case {
        std::vector<std::string> pushedInOneFrame;
        bool background;
        bool worldCamera;
    };
    const Case cases[] = {
        {{"FrontScreen"}, false, true},
        {{"CharacterScreen"}, true, false},
        {{"IngameUI"}, false, true},
        {{"BoardScreen", "FrontScreen"}, false, true},
        // A screen without background in the same frame keeps the camera on behind the next.
        {{"FrontScreen", "StoreScreen"}, true, true},
        {{"AwardsScreen"}, true, false},
    };
    // The cases share one controller, and the stack carries over. After the third it holds
    // FrontScreen, CharacterScreen and IngameUI; the fourth adds BoardScreen and then unwinds to
    // FrontScreen.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pushedInOneFrame.back());
        // Starts the camera in the opposite state of the expected one. If the controller left it
        // alone, the check below would fail.
        camera->SetEnabled(!c.worldCamera);
        for (const std::string& name : c.pushedInOneFrame)
            controller->PushScreen(name);
        // All of a case's pushes fall before this frame, so the camera is judged by what they
        // leave behind together.
        Frame();
        EXPECT_EQ(Shown("NotebookScreen"), c.background);
        EXPECT_EQ(camera->enabled(), c.worldCamera) << "at the end of the frame";
        Frame();
    }
}

TEST_F(ScreenStackTest, TheTopBarShowsAsTheScreenAsksAndIsMadeOnceWithTheContainersSize) {
    Controller(true);
    // Counting does not empty the list, so this Init line appears again at the start of the
    // sequence taken below.
    EXPECT_EQ(Count("TopBar.Init 240x57"), 1) << "the band along the top, lowered by one unit";
    controller->PushScreen("FrontScreen");
    controller->PushScreen("UpgradeScreen");
    controller->PushScreen("FrontScreen");
    // The second push of FrontScreen brings no Adjust or Init, since the screen comes from the
    // cache. The background appears with UpgradeScreen and goes again with FrontScreen, and the
    // bar follows what each screen asks for.
    EXPECT_EQ(Take(), (std::vector<std::string>{"TopBar.Init 240x57", "FrontScreen.Adjust", "FrontScreen.Init",
                                                "TopBar.Show", "FrontScreen.Show", "UpgradeScreen.Adjust",
                                                "UpgradeScreen.Init", "FrontScreen.Hide", "NotebookScreen.Adjust",
                                                "NotebookScreen.Init", "NotebookScreen.Show", "TopBar.Hide",
                                                "UpgradeScreen.Show", "UpgradeScreen.Hide", "NotebookScreen.Hide",
                                                "TopBar.Show", "FrontScreen.Show"}));
    // Three pushes have shown and hidden the same bar; a bar made anew for a screen would leave
    // more than one child here.
    EXPECT_EQ(controller->_topBarContainer->childCount(), 1);
}

TEST_F(ScreenStackTest, GoingToTheFrontScreenRemembersTheMenuGroupsLastSubScreen) {
    Controller().PushScreen("FrontScreen");
    struct Case {
        std::string top;
        // A pointer, so that the check reads the group's value after the pushes and not a copy
        // from when the table was made.
        const std::string* group;
    };
    const Case cases[] = {{"FriendsUI", &UIScreens::friendsMenu_lastScreen},
                          {"BoardScreen", &UIScreens::meMenu_lastScreen},
                          {"UpgradeScreen", &UIScreens::shopMenu_lastScreen}};
    for (const Case& c : cases) {
        controller->PushScreen(c.top);
        // FrontScreen is at the bottom, so this unwinds the stack to it alone, and the next case
        // starts from the same place.
        controller->PushScreen("FrontScreen");
        EXPECT_EQ(*c.group, c.top);
    }
    // IngameUI belongs to none of the three groups. The value still expected is the "BoardScreen"
    // left by the second case above.
    controller->PushScreen("IngameUI");
    controller->PushScreen("FrontScreen");
    EXPECT_EQ(UIScreens::meMenu_lastScreen, "BoardScreen") << "other screens change nothing";
}

TEST_F(ScreenStackTest, ThePauseScreenNeedsALivingRun) {
    // With the template registered, a missing one cannot be the reason for the refusal.
    RegisterScreen("PauseUI");
    Controller().PushScreen("IngameUI");
    controller->PushScreen("PauseUI");
    EXPECT_EQ(controller->GetTopScreenName(), "IngameUI") << "no run controller";
    // The refusal comes before loading, so the screen is not even in the cache.
    EXPECT_EQ(controller->GetScreenFromCache("PauseUI"), nullptr);
}

TEST_F(ScreenStackTest, UnsafeNamesAreRefusedBeforeTheyReachAResourcePath) {
    Controller().PushScreen("FrontScreen");
    // The names try a step up the path, a space, a slash with dots, nothing at all, and a drive
    // with a backslash.
    for (const char* name : {"../Popups/SettingsPopup", "Front Screen", "FrontScreen/..", "", "C:\\x"}) {
        // A new capture for each name, so that the single error belongs to that name.
        engine::ScopedLogCapture log;
        controller->PushScreen(name);
        EXPECT_EQ(log->Count(engine::LogType::Error), 1u) << name;
        // A well-formed name without a template does get as far as this message, as the table of
        // pushes shows. Its absence means that the name itself was turned down.
        EXPECT_FALSE(log->Contains("Attempted to load")) << "refused before any load: " << name;
    }
    EXPECT_EQ(controller->screenStack(), (std::vector<std::string>{"FrontScreen"}));
    // Only FrontScreen is cached: none of the refused names left an entry, and no background was
    // needed.
    EXPECT_EQ(controller->GetAmountOfCachedScreens(), 1);
}

TEST_F(ScreenStackTest, TheMainMenuWaitsForTheLoadingScenesHandOver) {
    // Undoes what SetUp arranged, so that the start-up counts as unfinished again.
    LoadLevel::LoadLevelCtrl::ResetForTests();
    Controller().ShowMainMenu();
    // Several frames, to show that the menu waits for the hand-over and not just for time to pass.
    Frames(5);
    EXPECT_TRUE(controller->screenStack().empty());
    EXPECT_FALSE(controller->hasShownFrontScreenBefore());
    // From here it takes two frames: after the first the stack is still empty, after the second it
    // holds FrontScreen and the flag is set.
    LoadLevel::LoadLevelCtrl::SetStartupFinishedForTests(true);
    Frame();
    EXPECT_TRUE(controller->screenStack().empty()) << "a frame after the theme is applied again";
    Frame();
    EXPECT_EQ(controller->screenStack(), (std::vector<std::string>{"FrontScreen"}));
    EXPECT_TRUE(controller->hasShownFrontScreenBefore());
}

TEST_F(ScreenStackTest, InstanceFindsTheScenesControllerAndNothingBeforeIt) {
    // Asking does not create a controller: the answer is null until one stands in the scene, so
    // callers have to allow for that.
    EXPECT_EQ(UIScreenController::Instance(), nullptr);
    EXPECT_FALSE(UIScreenController::IsInstanced());
    UIScreenController& made = Controller();
    EXPECT_EQ(UIScreenController::Instance(), &made);
    EXPECT_TRUE(UIScreenController::IsInstanced());
}

// The daily word as the live events keep it.
class DailyWord : public IWordHuntDownloads {
public:
    // Only counts the requests, so a test can tell one from several.
    void DownloadDailyWordIfExpired() override { ++asked; }
    int asked = 0;
};

TEST_F(ScreenStackTest, TheStartingControllerAsksForTheDailyWordOnce) {
    DailyWord word;
    // Installed before the controller exists, since the question is asked during the frame that
    // Controller() runs. A later install would miss it.
    WordHuntDownloads::Install(&word);
    Controller();
    EXPECT_EQ(word.asked, 1);
    controller->PushScreen("FrontScreen");
    Frames(3);
    EXPECT_EQ(word.asked, 1) << "only as it starts";
    // The hook holds the address of the local object, so it is removed before that object goes out
    // of scope.
    WordHuntDownloads::Remove(&word);
}

} // namespace
