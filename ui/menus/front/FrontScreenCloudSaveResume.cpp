/*
 * Forwards the resume check to the cached front screen, and does nothing without a controller or
 * when the cached screen is not a FrontScreen.
 */
#include "ui/menus/front/FrontScreenCloudSaveResume.h"

#include "ui/framework/controller/UIScreenController.h"
#include "ui/framework/screens/UIScreens.h"
#include "ui/menus/front/FrontScreen.h"

void FrontScreenCloudSaveResume::HandleConflictsAfterAppResume() {
    UIScreenController* screens = UIScreenController::Instance();
    if (!screens) return;
    if (auto* front = dynamic_cast<FrontScreen*>(screens->GetScreenFromCache(UIScreens::FRONT_SCREEN)))
        front->HandleConflictsAfterAppResume();
}
