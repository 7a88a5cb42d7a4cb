#pragma once
#include "foundation/HookSlot.h"
#include "storage/save/files/DataFileType.h"

// What the save manager needs of cloud save: whether one of its operations is
// running, and its reaction to a record that could not be read. Installed by the
// cloud-save state machine (cloudsave/); without it nothing is in progress and read
// failures concern no working copy.
class ISaveCloudSync {
public:
    virtual ~ISaveCloudSync() = default;
    // True until the start-up routine has finished, and while a login or
    // app-resume routine runs.
    virtual bool operationInProgress() const = 0;
    // Resets the cloud file's entry in the working copy for the cloud record.
    virtual void OnSaveGameReadFailed(DataFileType type) = 0;
};

class SaveCloudSync : public HookSlot<ISaveCloudSync> {
public:
    static bool operationInProgress() { return Call<&ISaveCloudSync::operationInProgress>(); }
    static void OnSaveGameReadFailed(DataFileType type) { Call<&ISaveCloudSync::OnSaveGameReadFailed>(type); }
};
