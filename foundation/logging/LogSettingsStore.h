#pragma once
#include "foundation/HookSlot.h"

// Where the log manager saves the log settings after they changed. The storage
// layer's settings engine installs itself when it loads the built-in settings;
// until then a change is applied and saved nowhere.
class ILogSettingsStore {
public:
    virtual ~ILogSettingsStore() = default;
    virtual void Save() = 0;
};
using LogSettingsStore = HookSlot<ILogSettingsStore>;
