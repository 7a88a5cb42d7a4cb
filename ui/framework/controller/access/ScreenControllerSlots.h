#pragma once
#include "game/hooks/RunInterface.h"
#include "platform/hooks/AutomationGame.h"
#include "presentation/hooks/MenuScreens.h"
#include "progression/hooks/ScreenRequests.h"
#include "startup/hooks/HousekeepingScreens.h"
#include "track/hooks/ApplicationResume.h"

// What the lower libraries ask of the screen controller, one object per slot for
// the composition root to install at process start. Each asks the scene's
// controller when the call comes (UIScreenController::Instance) and, with no
// controller in the scene, answers as its slot says when nothing is installed.
// Main thread only.

// The run's view of the interface. The in-run screens' calls keep their empty
// answers until those screens fill them in.
class ScreenControllerRunInterface final : public IRunInterface {
public:
    void ShowMainMenu() override;
    void GameOverTriggered() override;
    void QueuePopup(std::string_view name) override;
    std::string TopScreenName() const override;
    bool PauseScreenIsShown() const override;
    void QueueMessage(std::string_view text) override;
    // The developer keys' simulated pause and focus: each flips the controller's state.
    void ToggleApplicationPause() override;
    void ToggleApplicationFocus() override;
};

// The controller's report that the application came back (OnApplicationResumed).
class ScreenControllerApplicationResume final : public IApplicationResume {
public:
    Connection SubscribeResumed(std::function<void()> handler) override;
};

class ScreenControllerMenuScreens final : public IMenuScreens {
public:
    std::string GetCurrentPopupName() const override;
    std::optional<std::string> GetTopScreenName() const override;
};

// Progression's popups, celebration, rewards paid without a celebration, the
// awards' banners and loaded screens.
class ScreenControllerScreenRequests final : public IScreenRequests {
public:
    void QueuePopup(std::string_view name) override;
    void PushPopup(std::string_view name) override;
    void ClosePopup() override;
    void PushCelebrationPopup() override;
    // Blocked while there is no controller to show it.
    bool IsCelebrationPopupBlocked() const override;
    // The direct payout by reward type; it needs no controller.
    void
    PayoutCelebrationReward(const std::shared_ptr<UI::Screens::RewardManagement::CelebrationReward>& reward) override;
    // A met award tier as a banner of the awards kind.
    void QueueSlideIn(const SlideIn& slideIn) override;
    void FacebookLogIn(bool loggedIn) override;
    // Sends "UpdateColors" by name to the loaded screen (engine/ui/core/Messages.h).
    void RefreshLoadedScreen(std::string_view name) override;
};

class ScreenControllerHousekeepingScreens final : public IHousekeepingScreens {
public:
    void QueueFacebookPayoutPopup() override;
    bool screenControllerExists() const override;
    int32_t GetAmountOfCachedScreens() const override;
    std::string topScreenName() const override;
    engine::Event<const std::string&>& OnChangedScreen() override;
    bool automationRunning() const override;
};

// The game and its interface as the automation runner drives them: the run
// controller, the screen stack and popup queue of the controller, the banners,
// the track's theme and route, the reward queue. There is no revive popup or
// collection screen yet: no key is due and the refresh finds nothing to refresh.
// The composition root's automation game derives from it for what the screens
// above answer.
class ScreenControllerAutomationGame : public IAutomationGame {
public:
    bool IsInstantiated() const override;
    bool IsInGame() const override;
    // A normal run, past the tutorial section (a benchmark plays on a copy of the save).
    void StartNewGame() override;
    std::string TopScreenName() const override;
    std::string CurrentPopupName() const override;
    void PushScreen(std::string_view name) override;
    void PushPopup(std::string_view name) override;
    void ClosePopup() override;
    void BackToPreviousScreen() override;
    void GoToMainMenuFromGame() override;
    int32_t KeysToRevive() const override { return 0; }
    std::string ThemeName() const override;
    // An error banner with the key's text (the key itself when it has none).
    void QueueErrorMessageSlidein(std::string_view textKey) override;
    void UseBenchmarkRoute(bool use) override;
    int32_t RewardsToUnlockCount() const override;
    void QueueCoinReward(int32_t amount) override;
    void RefreshCollectionScreens() override {}
};
