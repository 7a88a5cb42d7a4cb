/*
 * Opens the prize list that matches the upgrade type and logs where it was opened from. Send is
 * called by the base button's trigger; with no screen controller it neither opens nor logs
 * anything.
 */
#include "ui/framework/buttons/DescriptionButtonHelper.h"

#include "analytics/facade/Flurry.h"
#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"

#include <string>

void DescriptionButtonHelper::Send() {
    UIScreenController* controller = UIScreenController::Instance();
    if (!controller) return;
    // Read before the push, since afterwards the current popup may be the prize list itself.
    const std::string popup = controller->GetCurrentPopupName();
    if (_type == UpgradeType::tokenmysterybox) {
        const char* source = popup == UIScreens::UPGRADE_POPUP       ? "QuickBoostPopup"
                             : popup == UIScreens::CELEBRATION_POPUP ? "CelebrationPopup"
                                                                     : "BoostScreen";
        controller->PushPopup(UIScreens::TOKEN_MYSTERY_BOX_PRIZES_POPUP);
        Flurry::LogEventWithAParameter("Character token box view prices", "ScreenName", source);
    } else if (_type == UpgradeType::mysterybox) {
        // Opened from the celebration popup, this logs "Boost"; the token box has a separate name
        // for that source.
        const char* source = popup == UIScreens::UPGRADE_POPUP ? "QuickBoost" : "Boost";
        controller->PushPopup(UIScreens::PRIZE_MB_POPUP_KEYS);
        Flurry::LogEventWithAParameter("Mysterybox view prices", "Screen Name", source);
    }
}
