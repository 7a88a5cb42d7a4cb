#pragma once
#include "analytics/facade/FlurryScreens.h"

#include <string>

// The analytics facade's view of the screen controller: the scene's controller
// when the call comes (UIScreenController::IsInstanced), and the popup it shows.
// Installed in FlurryScreens at process start. Main thread only.
class ScreenControllerFlurryScreens final : public IFlurryScreens {
public:
    bool IsInstanced() override;
    std::string GetCurrentPopupName() override;
};
