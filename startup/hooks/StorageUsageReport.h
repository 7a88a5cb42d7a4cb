#pragma once
#include "foundation/HookSlot.h"

// What the daily report asks of the developer tools: log how much storage the
// game's files take. Installed by the storage logging (devtools/storage), which
// release builds keep too.
class IStorageUsageReport {
public:
    virtual ~IStorageUsageReport() = default;
    virtual void RegisterStorageUsage() = 0;
};

using StorageUsageReport = HookSlot<IStorageUsageReport>;
