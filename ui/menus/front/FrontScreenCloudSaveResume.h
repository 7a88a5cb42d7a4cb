#pragma once
#include "cloudsave/hooks/CloudSaveFrontScreen.h"

// The main menu's answer to the cloud save after a resume synchronisation: the
// cached front screen, when it has been loaded, looks at the conflict.
class FrontScreenCloudSaveResume final : public ICloudSaveFrontScreen {
public:
    void HandleConflictsAfterAppResume() override;
};
