/*
 * Holds the settings objects and sends every public getter through EnsureLoaded before it hands
 * one out. The pointers start with code defaults, so they are never null before the first load.
 */
#include "storage/settings/StaticSettings.h"

#include "storage/settings/SettingsEngine.h"

namespace VARNOK::Components::Settings {

std::shared_ptr<BuildSizeMonitorSettings> StaticSettings::s_buildSizeMonitor =
    std::make_shared<BuildSizeMonitorSettings>();
std::shared_ptr<ComponentsManagerSettings> StaticSettings::s_componentsManager =
    std::make_shared<ComponentsManagerSettings>();
std::shared_ptr<LogSettings> StaticSettings::s_log = std::make_shared<LogSettings>();
std::shared_ptr<RuntimeSettings> StaticSettings::s_runtime = std::make_shared<RuntimeSettings>();
bool StaticSettings::s_active = false;

void StaticSettings::EnsureLoaded() {
    // Runs on each read, so it relies on Load returning quickly once the settings are loaded.
    SettingsEngine::Load();
}

// Puts new objects in place instead of resetting the old ones, so a reader still holding an
// earlier pointer keeps its old values.
void StaticSettings::SetDefaults() {
    s_buildSizeMonitor = std::make_shared<BuildSizeMonitorSettings>();
    s_componentsManager = std::make_shared<ComponentsManagerSettings>();
    s_log = std::make_shared<LogSettings>();
    s_runtime = std::make_shared<RuntimeSettings>();
    s_active = false;
}

std::shared_ptr<BuildSizeMonitorSettings> StaticSettings::BuildSizeMonitor() {
    EnsureLoaded();
    // Returns a shared pointer, which keeps the object alive even if the static is replaced later.
    return s_buildSizeMonitor;
}

std::shared_ptr<ComponentsManagerSettings> StaticSettings::ComponentsManager() {
    EnsureLoaded();
    return s_componentsManager;
}

std::shared_ptr<LogSettings> StaticSettings::Log() {
    EnsureLoaded();
    return s_log;
}

std::shared_ptr<RuntimeSettings> StaticSettings::Runtime() {
    EnsureLoaded();
    return s_runtime;
}

bool StaticSettings::active() {
    EnsureLoaded();
    return s_active;
}

} // namespace VARNOK::Components::Settings
