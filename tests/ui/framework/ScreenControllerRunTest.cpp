// The screen controller over a real run: the run controller asks for the main menu,
// a death ends in the game-over screen, and the main menu from the game takes the
// run back to the menu before the front screen shows.
#include "support/RunTestSupport.h"

#include "engine/loop/Application.h"
#include "engine/native/NativeBridge.h"
#include "engine/resources/Resources.h"
#include "engine/ui/core/Panel.h"
#include "engine/ui/core/Root.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/deviceutility/SafeArea.h"
#include "progression/missions/MissionsManager.h"
#include "startup/LoadLevelCtrl.h"
#include "ui/framework/InterfaceRoot.h"
#include "ui/framework/controller/IResumeGate.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/controller/access/ScreenControllerSlots.h"
#include "ui/framework/controller/scene/UIScreenControllerScene.h"
#include "ui/framework/screens/UIScreen.h"

#include <gtest/gtest.h>

using namespace runtest;
using VARNOK::Orvane::StateSystem::GameStateMachine;

namespace {

// Shared log of the screens and the probe. Screen entries have the form "Name.Show", with a dot,
// while the probe's are bare words; one test relies on that difference to pick out the probe's.
std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

// Records its set-up, showing and hiding under its own screen name, so one class can stand for all
// the screens and the log still tells them apart.
class RunScreen : public UIScreen {
public:
    RunScreen() = default;
    RunScreen(const RunScreen&) = default;
    void Init() override { Calls().push_back(screenName + ".Init"); }
    void Show() override { Calls().push_back(screenName + ".Show"); }
    void Hide() override { Calls().push_back(screenName + ".Hide"); }
};

// A run-end screen that counts the copies made of it (the template's own is built, not copied).
class CountedRunScreen : public RunScreen {
public:
    CountedRunScreen() = default;
    // The base copy has to be named: a hand-written copy constructor that leaves it out would
    // default-construct the base and lose what the template's screen holds. The counter is static
    // and survives between tests, so a test sets it to zero before it counts.
    CountedRunScreen(const CountedRunScreen& other) : RunScreen(other) { ++Copies(); }
    static int& Copies() {
        static int copies = 0;
        return copies;
    }
};

// Tells of its callbacks, and of each frame it is updated in.
class WakeProbe : public engine::Behaviour {
public:
    WakeProbe() = default;
    WakeProbe(const WakeProbe&) = default;
    void Awake() override { Calls().push_back("Awake"); }
    void OnEnable() override { Calls().push_back("OnEnable"); }
    void Start() override { Calls().push_back("Start"); }
    void Update() override {
        // Updates in a row are written once, so the expected lists do not depend on how many
        // frames ran.
        if (Calls().empty() || Calls().back() != "Update") Calls().push_back("Update");
    }
    void OnDisable() override { Calls().push_back("OnDisable"); }
};

// The pause screen's resume countdown, held by the test.
class ResumeCountdown : public engine::Behaviour, public IResumeGate {
public:
    ResumeCountdown() = default;
    ResumeCountdown(const ResumeCountdown&) = default;
    bool IsWaiting() const override { return waiting; }
    bool waiting = false;
};

class ScreenControllerRunTest : public RunFixture {
protected:
    void SetUp() override {
        RunFixture::SetUp();
        Calls().clear();
        // The device state is cleared before the simulated device is switched on; the other way
        // round the reset would undo it.
        ResetDevice();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::SetSimulatedDevice(true);
        MissionsManager::ResetForTests();
        LoadLevel::LoadLevelCtrl::SetStartupFinishedForTests(true);
        for (const char* name : {"FrontScreen", "IngameUI", "GameOverScreen", "NotebookScreen"})
            Register(name, [](engine::GameObject& t) {
                t.AddComponent<RunScreen>();
                t.AddComponent<engine::ui::Panel>();
            });
        // The pause screen also carries the countdown, which is how the controller can find out
        // whether a resume is still being waited for.
        Register("PauseUI", [](engine::GameObject& t) {
            t.AddComponent<RunScreen>();
            t.AddComponent<ResumeCountdown>();
        });
        // Popups are looked up under a different path from screens, so this one cannot go through
        // Register and is put on the clean-up list by hand.
        const std::string consumables = std::string(UIScreenController::POPUP_RESOURCE_PATH) + "ConsumablesPopup";
        engine::Resources::RegisterTemplate(consumables, [](engine::GameObject& t) { t.AddComponent<RunScreen>(); });
        registered.push_back(consumables);
        hooks.InstallAll();
        // The controller answers the run in place of the test double.
        RunInterface::Install(&run);
    }
    void TearDown() override {
        for (const std::string& path : registered)
            engine::Resources::UnregisterTemplate(path);
        LoadLevel::LoadLevelCtrl::ResetForTests();
        RunFixture::TearDown();
        MissionsManager::ResetForTests();
        ResetDevice();
    }
    static void ResetDevice() {
        Utilities::SafeArea::ResetForTests();
        Tessal::Common::Plugins::DeviceUtility::DeviceUtility::ResetForTests();
        engine::NativeBridge::ResetForTests();
    }
    // A test may register a name that SetUp has already used; its own builder then takes the place
    // of the first. This must happen before BuildGameScene, since the run's end templates are
    // built as the controller starts.
    void Register(const std::string& name, engine::Resources::TemplateBuilder builder) {
        const std::string path = std::string(UIScreenController::SCREEN_RESOURCE_PATH) + name;
        engine::Resources::RegisterTemplate(path, std::move(builder));
        registered.push_back(path);
    }
    // The interface root and its controller, then the game scene beside them.
    void BuildGameScene() {
        // The controller has to exist before the game scene, because the run controller turns to
        // it for the main menu.
        controller = UIScreenControllerScene::Create(*UI::InterfaceRoot::Create());
        BuildScene();
    }
    std::string Top() const { return controller->GetTopScreenName(); }
    bool Shown(const std::string& name) const {
        const UIScreen* screen = controller->GetScreenFromCache(name);
        // A screen that was never made is not in the cache and counts as not shown.
        return screen && screen->isActive();
    }
    // A run under way, with its screen on top and its missions tracked.
    void PlayARun() {
        for (int i = 0; i < 10 && Top().empty(); ++i)
            Frame();
        ASSERT_EQ(Top(), "FrontScreen") << "the run controller asked for the main menu";
        StartRunning();
        controller->PushScreen("IngameUI");
        // Tracking is switched on by hand here, so the tests can check that the end of a run or
        // the way back to the menu switches it off.
        MissionsManager::Instance().SetInRun(true);
        Frames(60);
    }

    ScreenControllerRunInterface run;
    UIScreenController* controller = nullptr;
    std::vector<std::string> registered;
};

TEST_F(ScreenControllerRunTest, ADeathEndsInTheGameOverScreenWhichCountsTheRunOnce) {
    BuildGameScene();
    PlayARun();
    // The count is compared with its value before the death, so the test does not depend on what
    // the save already holds.
    const int32_t runsBefore = PlayerSave::completedRunCount();
    game->Die();
    for (int i = 0; i < 600 && Top() != "GameOverScreen"; ++i)
        Frame();
    ASSERT_EQ(Top(), "GameOverScreen");
    EXPECT_EQ(PlayerSave::completedRunCount(), runsBefore + 1);
    EXPECT_FALSE(MissionsManager::Instance().inRun()) << "the run's missions are no longer tracked";
    EXPECT_FALSE(Shown("IngameUI"));
    Calls().clear();
    // The game-over screen is already on top, so this second trigger must be ignored: no second
    // run in the save and, as the emptied log shows, no screen set up, shown or hidden again.
    controller->GameOverTriggered();
    EXPECT_EQ(PlayerSave::completedRunCount(), runsBefore + 1) << "a second game over over it changes nothing";
    EXPECT_TRUE(Calls().empty());
}

TEST_F(ScreenControllerRunTest, TheRunEndsTemplatesAreBuiltAtStartAndItsScreenMadeOnlyAtTheFirstGameOver) {
    int gameOverBuilds = 0, celebrationBuilds = 0;
    // Replaces the fixture's template with one that counts its builds. A build makes the template,
    // while a screen is made from it later, which is why the count can be 1 while the cache below
    // still holds nothing.
    Register("GameOverScreen", [&gameOverBuilds](engine::GameObject& t) {
        ++gameOverBuilds;
        t.AddComponent<RunScreen>();
        t.AddComponent<engine::ui::Panel>();
    });
    const std::string celebration = std::string(UIScreenController::POPUP_RESOURCE_PATH) + "CelebrationPopup";
    engine::Resources::RegisterTemplate(celebration, [&celebrationBuilds](engine::GameObject& t) {
        ++celebrationBuilds;
        t.AddComponent<RunScreen>();
    });
    registered.push_back(celebration);
    int coinboxBuilds = 0;
    engine::Resources::RegisterTemplate(UIScreen::kCoinboxTemplate,
                                        [&coinboxBuilds](engine::GameObject&) { ++coinboxBuilds; });
    registered.push_back(UIScreen::kCoinboxTemplate);
    BuildGameScene();
    Frame();
    EXPECT_EQ(gameOverBuilds, 1) << "built as the controller starts";
    EXPECT_EQ(celebrationBuilds, 1);
    EXPECT_EQ(coinboxBuilds, 1) << "the celebration popup's coin box too";
    EXPECT_EQ(controller->GetScreenFromCache("GameOverScreen"), nullptr) << "no screen is made before it is needed";
    EXPECT_EQ(controller->GetScreenFromCache("CelebrationPopup"), nullptr);

    PlayARun();
    game->Die();
    for (int i = 0; i < 600 && Top() != "GameOverScreen"; ++i)
        Frame();
    ASSERT_EQ(Top(), "GameOverScreen");
    // The address is kept to compare after the second game over: the same pointer proves that the
    // screen was reused and not made anew.
    UIScreen* first = controller->GetScreenFromCache("GameOverScreen");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isActive());
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "GameOverScreen.Show"), 1);
    EXPECT_EQ(gameOverBuilds, 1) << "the game over made its screen from the template built at start";

    // Going back to the front screen ends the first run, so that PlayARun can start another. The
    // log is not cleared in between, so the number of showings rises from 1 to 2.
    controller->PushScreen("FrontScreen");
    PlayARun();
    game->Die();
    for (int i = 0; i < 600 && Top() != "GameOverScreen"; ++i)
        Frame();
    ASSERT_EQ(Top(), "GameOverScreen");
    EXPECT_EQ(controller->GetScreenFromCache("GameOverScreen"), first) << "the second game over shows the same screen";
    EXPECT_TRUE(first->isActive());
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "GameOverScreen.Show"), 2);
    EXPECT_EQ(gameOverBuilds, 1);
    EXPECT_EQ(celebrationBuilds, 1);
    EXPECT_EQ(coinboxBuilds, 1);
}

// The copies are made while the loading screen shows, switched off: nothing of them
// is set up before the first game over, which takes them instead of copying the
// templates in its own frame.
TEST_F(ScreenControllerRunTest, TheRunEndsScreensAreCopiedAtStartAndSetUpOnlyAtTheFirstGameOver) {
    Register("GameOverScreen", [](engine::GameObject& t) {
        t.AddComponent<CountedRunScreen>();
        t.AddComponent<engine::ui::Panel>();
    });
    const std::string celebration = std::string(UIScreenController::POPUP_RESOURCE_PATH) + "CelebrationPopup";
    engine::Resources::RegisterTemplate(celebration, [](engine::GameObject& t) { t.AddComponent<CountedRunScreen>(); });
    registered.push_back(celebration);
    CountedRunScreen::Copies() = 0;
    BuildGameScene();
    Frame();
    // Both templates share one counter, so 2 means one copy of each. The cache stays empty all the
    // same: a copy made ahead is not handed out as a screen until it is needed.
    EXPECT_EQ(CountedRunScreen::Copies(), 2) << "the game-over screen and the celebration popup, copied at start";
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "GameOverScreen.Init"), 0) << "set up only when needed";
    EXPECT_EQ(std::count(Calls().begin(), Calls().end(), "GameOverScreen.Show"), 0);
    EXPECT_EQ(controller->GetScreenFromCache("GameOverScreen"), nullptr);

    for (int gameOver = 1; gameOver <= 2; ++gameOver) {
        SCOPED_TRACE(gameOver);
        if (gameOver > 1) controller->PushScreen("FrontScreen");
        PlayARun();
        game->Die();
        for (int i = 0; i < 600 && Top() != "GameOverScreen"; ++i)
            Frame();
        ASSERT_EQ(Top(), "GameOverScreen");
        EXPECT_EQ(CountedRunScreen::Copies(), 2) << "the game over took the copy made at start";
        // Counting starts at the first set-up. One set-up and as many showings as game overs from
        // there on mean that the screen was set up a single time and before its first showing; a
        // showing ahead of it would leave the count one short.
        const auto init = std::find(Calls().begin(), Calls().end(), "GameOverScreen.Init");
        ASSERT_NE(init, Calls().end());
        EXPECT_EQ(std::count(init, Calls().end(), "GameOverScreen.Init"), 1) << "set up once";
        EXPECT_EQ(std::count(init, Calls().end(), "GameOverScreen.Show"), gameOver) << "after its set-up";
    }
}

// The game-over copy wakes as the controller starts and sleeps again before any
// frame: its first showing only switches it back on.
TEST_F(ScreenControllerRunTest, TheGameOverCopyWakesAtStartWithinOneCallAndItsShowingOnlySwitchesItOn) {
    Register("GameOverScreen", [](engine::GameObject& t) {
        t.AddComponent<RunScreen>();
        t.AddComponent<engine::ui::Panel>();
        // The probe sits on a child and not on the screen itself, so the test also sees that
        // waking reaches the parts below.
        engine::GameObject* part = engine::GameObject::CreateAsset("Part");
        part->transform()->SetParent(t.transform(), false);
        part->AddComponent<WakeProbe>();
    });
    BuildGameScene();
    // Keeps the probe's entries only, by dropping those with a dot, such as "GameOverScreen.Init".
    const auto wake = [] {
        std::vector<std::string> seen;
        for (const std::string& call : Calls())
            if (call.find('.') == std::string::npos) seen.push_back(call);
        return seen;
    };
    // Checked before any frame has run, so the copy was switched on and off again within the
    // building of the scene. A single Awake also shows that the template itself did not wake.
    EXPECT_EQ(wake(), (std::vector<std::string>{"Awake", "OnEnable", "OnDisable"}));
    Frames(3);
    EXPECT_EQ(wake(), (std::vector<std::string>{"Awake", "OnEnable", "OnDisable"})) << "no frame saw it";

    PlayARun();
    Calls().clear();
    game->Die();
    for (int i = 0; i < 600 && Top() != "GameOverScreen"; ++i)
        Frame();
    ASSERT_EQ(Top(), "GameOverScreen");
    // One more frame lets Start and Update come after the switching on. Awake is missing from the
    // list because it ran at start and does not run twice.
    Frame();
    EXPECT_EQ(wake(), (std::vector<std::string>{"OnEnable", "Start", "Update"}));
    const auto init = std::find(Calls().begin(), Calls().end(), "GameOverScreen.Init");
    const auto enable = std::find(Calls().begin(), Calls().end(), "OnEnable");
    // Both iterators point into the same unchanged log, so comparing them compares the order of
    // the calls.
    EXPECT_LT(init, enable) << "set up before it is switched on, as without the waking";
}

TEST_F(ScreenControllerRunTest, TheFrontScreenFromTheGameOverLeavesTheRunBeforeItShows) {
    BuildGameScene();
    PlayARun();
    controller->GameOverTriggered();
    ASSERT_EQ(Top(), "GameOverScreen");
    // Whatever the game over left: tracking on, the game paused.
    MissionsManager::Instance().SetInRun(true);
    game->TriggerPause(true);
    std::vector<std::string> order;
    // Each entry also notes the state at the moment of its event. The expected list thus proves
    // three steps in order: tracking stops, the game is unpaused, and the run is back in the menu
    // by the time the new screen is announced.
    const Connection pause = game->OnPauseChange.Subscribe([&](bool paused) {
        order.push_back(std::string(paused ? "paused" : "unpaused") +
                        (MissionsManager::Instance().inRun() ? ", tracked" : ", not tracked"));
    });
    const Connection changed = UIScreenController::OnChangedScreen.Subscribe([&](const std::string& name) {
        order.push_back("changed " + name +
                        (GameStateMachine::Instance().CurrentState()->Id == GameStateMachine::MenuStateId
                             ? " in the menu"
                             : " in a run"));
    });
    controller->PushScreen("FrontScreen");
    EXPECT_EQ(order, (std::vector<std::string>{"unpaused, not tracked", "changed FrontScreen in the menu"}));
    EXPECT_EQ(controller->screenStack(), (std::vector<std::string>{"FrontScreen"})) << "unwound to the first screen";
    EXPECT_FALSE(Shown("GameOverScreen"));
}

TEST_F(ScreenControllerRunTest, TheMainMenuFromARunReturnsTheRunToTheMenu) {
    BuildGameScene();
    PlayARun();
    // Makes sure the run has really left the menu, as the check after the call would otherwise
    // pass without any change.
    ASSERT_NE(StateId(), GameStateMachine::MenuStateId);
    controller->GoToMainMenuFromGame();
    EXPECT_EQ(StateId(), GameStateMachine::MenuStateId);
    EXPECT_EQ(Top(), "FrontScreen");
    EXPECT_FALSE(Shown("IngameUI"));
    EXPECT_FALSE(MissionsManager::Instance().inRun());
}

TEST_F(ScreenControllerRunTest, ThePauseScreenHoldsTheRunsScreenBackWhileItsCountdownWaits) {
    BuildGameScene();
    PlayARun();
    controller->PushScreen("PauseUI");
    ASSERT_EQ(Top(), "PauseUI") << "a living run may pause";
    auto* countdown = controller->GetScreenFromCache("PauseUI")->GetComponent<ResumeCountdown>();
    // While the gate says it is waiting, a request for the run's screen is refused and the pause
    // screen stays on top. The same request goes through once the countdown is over.
    countdown->waiting = true;
    controller->PushScreen("IngameUI");
    EXPECT_EQ(Top(), "PauseUI");
    countdown->waiting = false;
    controller->PushScreen("IngameUI");
    EXPECT_EQ(Top(), "IngameUI");
    // The run's screen was already on the stack, so asking for it drops what lies above it instead
    // of adding it again: front screen and run's screen, 2 and not 4.
    EXPECT_EQ(controller->screenStack().size(), 2u) << "unwound to the run's screen";

    game->Die();
    // Death may take a few frames to register. The loop stops as soon as it does, while the run's
    // screen is still on top, which leaves a moment in which a pause can be asked for and refused.
    for (int i = 0; i < 10 && !game->isDead; ++i)
        Frame();
    ASSERT_TRUE(game->isDead);
    controller->PushScreen("PauseUI");
    EXPECT_EQ(Top(), "IngameUI") << "no pause once the runner is dead";
}

TEST_F(ScreenControllerRunTest, ReturningToARunShowsThePauseScreenAndThenTellsOfTheResume) {
    BuildGameScene();
    PlayARun();
    std::vector<std::string> order;
    const Connection changed =
        UIScreenController::OnChangedScreen.Subscribe([&](const std::string& name) { order.push_back(name); });
    const Connection resumed = UIScreenController::OnApplicationResumed.Subscribe([&] { order.push_back("resumed"); });
    // The pause and the return are raised as the platform would raise them. The return only takes
    // effect at the end of a frame, so the list is still empty right after it; then the pause
    // screen comes first and the listeners hear of the resume after it.
    engine::Application::RaisePause(true);
    Frame();
    engine::Application::RaisePause(false);
    EXPECT_TRUE(order.empty()) << "at the end of the frame";
    Frame();
    EXPECT_EQ(order, (std::vector<std::string>{"PauseUI", "resumed"}));
    EXPECT_EQ(Top(), "PauseUI");
}

TEST_F(ScreenControllerRunTest, WithTheConsumablesPopupLastTheResumeShowsNoPauseScreen) {
    BuildGameScene();
    PlayARun();
    // The queued popup keeps the pause screen away on the return, but the listeners are still told
    // of the resume, once.
    controller->QueuePopup("ConsumablesPopup");
    int resumed = 0;
    const Connection heard = UIScreenController::OnApplicationResumed.Subscribe([&] { ++resumed; });
    engine::Application::RaisePause(true);
    engine::Application::RaisePause(false);
    Frame();
    EXPECT_EQ(Top(), "IngameUI");
    EXPECT_EQ(resumed, 1);
}

TEST_F(ScreenControllerRunTest, LosingFocusDuringARunStopsTheGamesTimeAtOnceButNotOnAKindle) {
    struct Case {
        engine::DeviceFlavour flavour;
        float timeScale;
    };
    BuildGameScene();
    PlayARun();
    // The time scale is read straight after the focus is lost, with no frame between, because time
    // has to stop at once. The Kindle case expects 1, so it shows that nothing was stopped there.
    for (const Case& c : {Case{engine::DeviceFlavour::Kindle, 1.0f}, Case{engine::DeviceFlavour::Android, 0.0f}}) {
        SCOPED_TRACE(static_cast<int>(c.flavour));
        engine::Application::SetFlavour(c.flavour);
        engine::Time::SetTimeScale(1.0f);
        engine::Application::RaiseFocus(false);
        EXPECT_EQ(engine::Time::timeScale(), c.timeScale);
        // Brings the focus back and puts the run's screen on top again, so that the second case
        // starts from a run under way just like the first.
        engine::Application::RaiseFocus(true);
        Frame();
        controller->PushScreen("IngameUI");
    }
    // The flavour is static and would carry over into the tests that follow.
    engine::Application::SetFlavour(engine::DeviceFlavour::Android);
}

TEST_F(ScreenControllerRunTest, TheDeveloperKeysFlipThePauseAndTheFocus) {
    BuildGameScene();
    PlayARun();
    // The keys go through the run's interface and are read back from the controller. The first
    // flip pauses, the second resumes, and the resume takes the normal path, so the pause screen
    // shows after a frame.
    run.ToggleApplicationPause();
    EXPECT_TRUE(controller->IsApplicationPaused());
    run.ToggleApplicationPause();
    EXPECT_FALSE(controller->IsApplicationPaused());
    Frame();
    EXPECT_EQ(Top(), "PauseUI") << "the simulated return to the run";
    run.ToggleApplicationFocus();
    EXPECT_FALSE(controller->IsApplicationFocused());
    // Losing the focus also counts as a pause, although only the focus was flipped.
    EXPECT_TRUE(controller->IsApplicationPaused());
}

} // namespace
