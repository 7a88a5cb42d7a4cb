#pragma once
#include "game/hooks/RunInterface.h"
#include "ui/framework/controller/access/ScreenControllerSlots.h"

// The run's view of the interface: the screen controller's answers, and what the
// in-run screens answer themselves: the revive offer and its key purchase, the
// power-ups' messages on the run's message label, the multiplier label's colour,
// the hoverboard hint and whether slide-in power-ups come back after a revive.
// Main thread only.
class IngameRunInterface final : public IRunInterface {
public:
    void ShowMainMenu() override { _screens.ShowMainMenu(); }
    void GameOverTriggered() override { _screens.GameOverTriggered(); }
    void QueuePopup(std::string_view name) override { _screens.QueuePopup(name); }
    std::string TopScreenName() const override { return _screens.TopScreenName(); }
    // From the pause screen's show to its hide.
    bool PauseScreenIsShown() const override;
    // The revive offer's rules (SaveMeManager) and its key purchase.
    bool CanQueueSaveMePopup() const override;
    bool IsPurchaseRunningIngame() const override;
    void ClearPurchaseRunningIngame() override;
    void ToggleApplicationPause() override { _screens.ToggleApplicationPause(); }
    void ToggleApplicationFocus() override { _screens.ToggleApplicationFocus(); }
    void QueueMessage(std::string_view text) override { _screens.QueueMessage(text); }

    // The remote setting "consumables_allow_on_revive".
    bool AllowPowerupsOnRevive() const override;
    void ShowMessage(std::string_view text, bool large) override;
    // Only while the HUD is the screen on top.
    void ResetIngameMultiplierLabelColour() override;
    void CheckIfShouldShowClickAnimation() override;

private:
    ScreenControllerRunInterface _screens;
};
