#pragma once
#include "foundation/HookSlot.h"

// What the loading scene waits for of the cloud save: its start-up routine is over.
// Installed by the cloud save (cloudsave/); until then there is no cloud start-up
// to wait for.
class IStartupCloudSave {
public:
    virtual ~IStartupCloudSave() = default;
    virtual bool initializedAtStartup() const = 0;
};

class StartupCloudSave : public HookSlot<IStartupCloudSave> {
public:
    static bool initializedAtStartup() { return CallOr<&IStartupCloudSave::initializedAtStartup>(true); }
};
