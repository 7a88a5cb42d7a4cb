#pragma once
#include "foundation/Event.h"
#include "platform/hooks/AutomationGame.h"

#include <string>
#include <string_view>
#include <vector>

// The game as the automation runner drives it while no interface is built: the
// run controller starts and leaves runs, the themes and the route manager answer
// for the track, the reward manager for queued rewards and the revive offer's
// rules for the key price. The screen stack and the popup queue the interface
// would hold are kept here, starting on the home screen, and announced as the
// interface announces them. Installed in AutomationGame at start-up.
class AutomatedGame final : public IAutomationGame {
public:
    // The error slide-ins the interface would show, for whoever shows them.
    static inline Event<std::string_view> onErrorMessageSlidein;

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
    int32_t KeysToRevive() const override;
    std::string ThemeName() const override;
    void QueueErrorMessageSlidein(std::string_view textKey) override;
    void UseBenchmarkRoute(bool use) override;
    int32_t RewardsToUnlockCount() const override;
    void QueueCoinReward(int32_t amount) override;
    // No collection screens exist without an interface.
    void RefreshCollectionScreens() override {}

private:
    static constexpr const char* kHome = "FrontScreen";
    std::vector<std::string> m_screens{kHome};
    std::vector<std::string> m_popups;
};
