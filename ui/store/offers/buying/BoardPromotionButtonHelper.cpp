/*
 * Hands the click to the screen controller as a popup name; without a controller a click does
 * nothing.
 */
#include "ui/store/offers/buying/BoardPromotionButtonHelper.h"

#include "ui/framework/controller/UIScreenController.h"

namespace UI::Popups {

void BoardPromotionButtonHelper::BoardPromotionButtonClicked() {
    if (UIScreenController* controller = UIScreenController::Instance()) controller->QueuePopup("BoardPromotionPopup");
}

} // namespace UI::Popups
