#pragma once
#include "foundation/Log.h"

#include <memory>

// The built-in settings records, one per process, reached as StaticSettings::Log()
// and so on. For now they hold their code defaults; loading them from the built-in
// settings resource belongs to the settings engine.
class StaticSettings {
public:
    // The same record on every call, created on first use.
    static std::shared_ptr<LogSettings> Log();
};

class SettingsEngine {
public:
    // Saving the settings is an editor feature; in the game it only warns.
    static void Save();
};
