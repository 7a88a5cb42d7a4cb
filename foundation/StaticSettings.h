#pragma once
#include "foundation/Log.h"

#include <memory>

// The built-in settings records, one per process, reached as StaticSettings::Log()
// and so on. They hold their code defaults until the settings engine of the storage
// layer has loaded the built-in settings resource and installs the loaded record.
class StaticSettings {
public:
    // The same record on every call until another one is installed; created on first use.
    static std::shared_ptr<LogSettings> Log();
    // Installs the loaded record (none is ignored). Callable from any thread.
    static void SetLog(std::shared_ptr<LogSettings> record);
};

class SettingsEngine {
public:
    // Saving the settings is an editor feature; in the game it only warns, with the
    // same text as the storage layer's settings engine.
    static void Save();
};
