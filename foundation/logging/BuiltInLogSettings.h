#pragma once
#include "foundation/logging/LogSettings.h"

#include <memory>

// The log part of the built-in settings as the foundation sees it: the code defaults
// until the storage layer's settings engine has loaded the built-in settings resource
// and installs the loaded record here (the full set of built-in settings lives in
// storage's VARNOK::Components::Settings::StaticSettings).
class BuiltInLogSettings {
public:
    // The same record on every call until another one is installed; created on first use.
    static std::shared_ptr<LogSettings> Get();
    // Installs the loaded record (none is ignored). Callable from any thread.
    static void Install(std::shared_ptr<LogSettings> record);
};
