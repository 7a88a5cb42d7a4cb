#pragma once
#include "foundation/HookSlot.h"

#include <string>
#include <string_view>

// What the run controller and its states need of the interface: the screen
// controller (main menu, game over, popups, the simulated application pause and
// focus of the developer keys) and the in-run screens (pause screen, save-me rules,
// the in-run purchase flag). Installed by the composition root (the UI framework's
// screen controller, ui/framework/); until then there is no menu to show, no popup
// is allowed, the pause screen is never up and power-ups may be offered on a
// revive; messages and hints go unseen. The calls with a body answer the same way
// until the screens that own them fill them in.
class IRunInterface {
public:
    virtual ~IRunInterface() = default;
    virtual void ShowMainMenu() = 0;
    // Ignored while the game-over screen is on top.
    virtual void GameOverTriggered() = 0;
    virtual void QueuePopup(std::string_view name) = 0;
    // The name of the screen on top ("IngameUI" during a run); empty without one.
    virtual std::string TopScreenName() const = 0;
    virtual bool PauseScreenIsShown() const { return false; }
    virtual bool CanQueueSaveMePopup() const { return false; }
    // A purchase is running inside the run: the speed ramp stands still.
    virtual bool IsPurchaseRunningIngame() const { return false; }
    virtual void ClearPurchaseRunningIngame() {}
    // The remote setting "consumables_allow_on_revive" (true by default).
    virtual bool AllowPowerupsOnRevive() const { return true; }
    virtual void ToggleApplicationPause() {}
    virtual void ToggleApplicationFocus() {}
    // The in-run message label with the text, in the large or the normal size.
    virtual void ShowMessage(std::string_view text, bool large) {
        (void)text;
        (void)large;
    }
    // The text joins the screen controller's message queue.
    virtual void QueueMessage(std::string_view text) { (void)text; }
    // Puts the in-run screen's multiplier label back to its colour, when that
    // screen is on top.
    virtual void ResetIngameMultiplierLabelColour() {}
    // The board activation hint, when its tutorial rules allow it.
    virtual void CheckIfShouldShowClickAnimation() {}
};

using RunInterface = HookSlot<IRunInterface>;
