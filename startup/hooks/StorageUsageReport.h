#pragma once
#include "foundation/HookSlot.h"

// What the daily report asks of the developer tools: log how much storage the
// game's files take. Installed by the developer tools (devtools/, not built yet);
// until then (and in every build without them) nothing is logged.
class IStorageUsageReport {
public:
    virtual ~IStorageUsageReport() = default;
    virtual void RegisterStorageUsage() = 0;
};

using StorageUsageReport = HookSlot<IStorageUsageReport>;
