#pragma once
#include "progression/hooks/CloudSaveStatus.h"
#include "startup/hooks/HousekeepingCloudSave.h"
#include "startup/hooks/StartupCloudSave.h"
#include "storage/save/hooks/SaveCloudSync.h"
#include "ui/framework/hooks/FrontScreenServices.h"

// What the lower libraries ask of the cloud save, one object for the composition
// root to install in each of their slots. Main thread only.
namespace Cloud {

class CloudSaveSlots final : public ISaveCloudSync,
                             public ICloudSaveStatus,
                             public IStartupCloudSave,
                             public IHousekeepingCloudSave,
                             public IFrontScreenCloudSave {
public:
    // the save
    bool operationInProgress() const override;
    void OnSaveGameReadFailed(DataFileType type) override;
    // the status the progress-loss log and the badges read
    State state() const override;
    ErrorState errorState() const override;
    bool isAvailable() const override;
    // the loading scene
    bool initializedAtStartup() const override;
    // the housekeeping
    engine::Routine StartUpRoutine() override;
    void Commit() override;
    void StartAppResume() override;
    // the main menu
    bool recommendsTheirs() const override;
};

} // namespace Cloud
