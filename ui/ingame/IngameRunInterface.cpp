/*
 * Answers the run's questions and requests by passing them to the in-run screens and managers.
 * Most methods are plain forwards that keep no state here. The message label and the HUD may be
 * absent, and requests to them are then dropped.
 */
#include "ui/ingame/IngameRunInterface.h"

#include "ui/framework/screens/UIScreens.h"
#include "ui/ingame/hud/HoverboardClickAnimationManager.h"
#include "ui/ingame/hud/IngameScreen.h"
#include "ui/ingame/hud/UIMessageHelper.h"
#include "ui/ingame/pause/PauseScreen.h"
#include "ui/ingame/revive/SaveMeManager.h"

bool IngameRunInterface::PauseScreenIsShown() const {
    return PauseScreen::pauseScreenIsShown();
}

bool IngameRunInterface::CanQueueSaveMePopup() const {
    return SaveMeManager::CanQueueSaveMePopup();
}

bool IngameRunInterface::IsPurchaseRunningIngame() const {
    return SaveMeManager::isPurchaseRunningIngame;
}

// Clears the same static flag that IsPurchaseRunningIngame reads, so the change shows to whoever
// else reads it.
void IngameRunInterface::ClearPurchaseRunningIngame() {
    SaveMeManager::isPurchaseRunningIngame = false;
}

bool IngameRunInterface::AllowPowerupsOnRevive() const {
    return IngameScreen::allowPowerupsOnRevive();
}

void IngameRunInterface::ShowMessage(std::string_view text, bool large) {
    if (UIMessageHelper* label = UIMessageHelper::instance()) label->ShowMessage(text, large);
}

void IngameRunInterface::ResetIngameMultiplierLabelColour() {
    IngameScreen* hud = IngameScreen::instance();
    // The HUD can exist beneath another screen, hence the check of the top name too.
    if (hud && _screens.TopScreenName() == UIScreens::INGAME_SCREEN) hud->ResetMultiplierLabelColour();
}

void IngameRunInterface::CheckIfShouldShowClickAnimation() {
    HoverboardClickAnimationManager::CheckIfShouldShowClickAnimation();
}
