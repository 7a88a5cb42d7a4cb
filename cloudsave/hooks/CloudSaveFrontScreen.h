#pragma once
#include "foundation/HookSlot.h"

// What the cloud save asks of the main menu after a resume synchronisation: a look
// at a conflict it found (queue the promotion or the cloud-save banner). Installed
// by the main menu's screen (ui/ingame); until then nothing is shown.
class ICloudSaveFrontScreen {
public:
    virtual ~ICloudSaveFrontScreen() = default;
    virtual void HandleConflictsAfterAppResume() = 0;
};

class CloudSaveFrontScreen : public HookSlot<ICloudSaveFrontScreen> {
public:
    static void HandleConflictsAfterAppResume() { Call<&ICloudSaveFrontScreen::HandleConflictsAfterAppResume>(); }
};
