#pragma once
#include "engine/loop/Application.h"
#include "engine/loop/Time.h"
#include "engine/physics/Physics.h"
#include "engine/resources/PlayerPrefs.h"
#include "foundation/utilities/text/Layers.h"
#include "platform/automation/AutomationController.h"
#include "platform/automation/AutomationSteps.h"
#include "platform/hooks/AutomationGame.h"
#include "storage/save/SaveManager.h"
#include "support/EngineTest.h"
#include "support/FileTestSupport.h"

#include <algorithm>
#include <string>
#include <vector>

// The game as the automation sees it: a run that starts and ends when told, a
// screen stack, a popup queue, and every command recorded in order.
class FakeAutomationGame : public IAutomationGame {
public:
    bool IsInstantiated() const override { return instantiated; }
    bool IsInGame() const override { return inGame; }
    void StartNewGame() override {
        calls.push_back("StartNewGame");
        inGame = true;
    }
    std::string TopScreenName() const override { return screens.empty() ? std::string() : screens.back(); }
    // Popups are a queue: the front is the current one, new ones join at the back, and closing
    // removes the front. With A and B queued, A is current until ClosePopup makes it B.
    std::string CurrentPopupName() const override { return popups.empty() ? std::string() : popups.front(); }
    // As the screen controller does: a screen already in the stack is unwound to, not added.
    void PushScreen(std::string_view name) override {
        calls.push_back("PushScreen " + std::string(name));
        // With Main, Shop, Item stacked, pushing Shop drops Item and leaves Main, Shop, so no name
        // is stacked twice by this method.
        const auto stacked = std::find(screens.begin(), screens.end(), name);
        if (stacked != screens.end())
            screens.erase(stacked + 1, screens.end());
        else
            screens.emplace_back(name);
    }
    void PushPopup(std::string_view name) override {
        calls.push_back("PushPopup " + std::string(name));
        popups.emplace_back(name);
    }
    void ClosePopup() override {
        calls.push_back("ClosePopup");
        // The call is logged even when the queue is empty; only the erase is guarded, because
        // begin() of an empty vector must not be erased.
        if (!popups.empty()) popups.erase(popups.begin());
    }
    void BackToPreviousScreen() override {
        calls.push_back("BackToPreviousScreen");
        if (!screens.empty()) screens.pop_back();
    }
    void GoToMainMenuFromGame() override {
        calls.push_back("GoToMainMenuFromGame");
        // Only the run flag changes here; the screen stack and popup queue stay as they were.
        inGame = false;
    }
    int32_t KeysToRevive() const override { return keysToRevive; }
    std::string ThemeName() const override { return theme; }
    // Slide-ins go to a list of their own and leave no entry in calls.
    void QueueErrorMessageSlidein(std::string_view textKey) override { slideins.emplace_back(textKey); }
    void UseBenchmarkRoute(bool use) override {
        calls.push_back(use ? "UseBenchmarkRoute on" : "UseBenchmarkRoute off");
        benchmarkRoute = use;
    }
    int32_t RewardsToUnlockCount() const override { return rewardsToUnlock; }
    void QueueCoinReward(int32_t amount) override {
        calls.push_back("QueueCoinReward " + std::to_string(amount));
        // Counts rewards, not coins: queueing 50 coins raises the count by one, while the amount
        // shows only in the log text.
        ++rewardsToUnlock;
    }
    void RefreshCollectionScreens() override { calls.push_back("RefreshCollectionScreens"); }

    bool instantiated = true;
    bool inGame = false;
    bool benchmarkRoute = false;
    int32_t keysToRevive = 1;
    int32_t rewardsToUnlock = 0;
    std::string theme = "Default";
    std::vector<std::string> screens;
    std::vector<std::string> popups;
    std::vector<std::string> calls;
    std::vector<std::string> slideins;
};

// A stepped engine with the fake game installed, a save of its own and the
// runner's collisions as in a fresh project.
class AutomationTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Both storage paths are set before SaveManager::Init, so the save starts with this test's
        // folder already in place.
        engine::Application::SetPersistentDataPath(folder.path().string());
        engine::PlayerPrefs::SetStorageFolder(folder.path().string());
        SaveManager::ResetForTests();
        SaveManager::Init();
        AutomationGame::Install(&game);
        SetRunnerCollisions(false);
    }
    void TearDown() override {
        // Takes whichever game is installed at this point instead of &game, so a test that swapped
        // in another one is covered too.
        AutomationGame::Remove(AutomationGame::instance());
        SetRunnerCollisions(false);
        EngineTest::TearDown();
        SaveManager::ResetForTests();
        engine::PlayerPrefs::SetStorageFolder("");
    }
    // Passing false lets the character collide with both layers again. It runs in SetUp and
    // TearDown because the setting sits behind static engine calls, not in the fixture, and could
    // otherwise carry over into the next test.
    static void SetRunnerCollisions(bool ignore) {
        const Layers& layers = Layers::Instance();
        engine::Physics::IgnoreLayerCollision(layers.Character, layers.Hit, ignore);
        engine::Physics::IgnoreLayerCollision(layers.Character, layers.Pickup, ignore);
    }
    static bool RunnerIgnores(int32_t layer) {
        return engine::Physics::GetIgnoreLayerCollision(Layers::Instance().Character, layer);
    }
    static Tessal::Common::Automation::AutomationController& Controller() {
        return *Tessal::Common::Automation::AutomationController::Instance();
    }

    TempFolder folder;
    // Installed by address. Fixture members are destroyed after TearDown, so the pointer stays
    // valid until it is removed there.
    FakeAutomationGame game;
};

// A step that records, by engine frame, when it was initialized, updated and
// cleaned up, and finishes after a set number of updates.
class RecordingStep : public Tessal::Common::Automation::AutomationStep {
public:
    explicit RecordingStep(int updatesToFinish) : m_updatesToFinish(updatesToFinish) {}
    void Initialize() override { initialized.push_back(engine::Time::frameCount()); }
    void Cleanup() override {
        AutomationStep::Cleanup();
        // Only the update count restarts, so a repeated run again needs the full number of
        // updates; the recorded frames keep accumulating across runs.
        m_updates = 0;
        cleaned.push_back(engine::Time::frameCount());
    }
    void Update(float dt) override {
        updated.push_back(engine::Time::frameCount());
        steps.push_back(dt);
        // The count rises before the test, so a step built with 3 finishes during its third
        // update, and one built with 0 or 1 finishes during its first.
        if (++m_updates >= m_updatesToFinish) _isDone = true;
    }
    std::vector<int32_t> initialized, updated, cleaned;
    std::vector<float> steps;

private:
    int m_updatesToFinish;
    int m_updates = 0;
};
