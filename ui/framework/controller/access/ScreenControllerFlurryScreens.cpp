/*
 * Answers analytics from whichever screen controller exists when the question comes, giving an
 * empty popup name when there is none.
 */
#include "ui/framework/controller/access/ScreenControllerFlurryScreens.h"

#include "ui/framework/controller/UIScreenController.h"

bool ScreenControllerFlurryScreens::IsInstanced() {
    return UIScreenController::IsInstanced();
}

std::string ScreenControllerFlurryScreens::GetCurrentPopupName() {
    UIScreenController* controller = UIScreenController::Instance();
    return controller ? controller->GetCurrentPopupName() : std::string();
}
