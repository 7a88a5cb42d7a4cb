/*
 * Swaps the current popup for the two store popups.
 */
#include "ui/framework/buttons/ForceCoinScreenButton.h"

#include "ui/framework/buttons/UIButtonChangeScreen.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"

void ForceCoinScreenButton::OnClick() {
    // Logged before any popup changes and before the controller check, so a tap counts without a
    // controller too.
    UIButtonChangeScreen::LogMoreCoinsClicked();
    UIScreenController* controller = UIScreenController::Instance();
    if (!controller) return;
    controller->ClosePopup();
    controller->QueuePopup(UIScreens::STORE_POPUP);
    controller->QueuePopup(UIScreens::CONSUMABLES_POPUP);
}
