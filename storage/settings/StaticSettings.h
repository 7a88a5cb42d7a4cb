#pragma once
#include <memory>

#include <boost/describe/class.hpp>

#include "foundation/logging/BuildSizeMonitorSettings.h"
#include "foundation/logging/LogSettings.h"
#include "storage/FieldAttributes.h"
#include "storage/settings/ComponentsManagerSettings.h"
#include "storage/settings/RuntimeSettings.h"

// The built-in settings of the game, loaded once from the resources under
// "Settings/" the first time any of them is read: the log settings (also handed
// to the log manager), the runtime settings and the settings of two tools. Every
// reader of one gets the same shared object. Reading is safe from any thread once
// loaded; only a Reload would change them underneath.
namespace VARNOK::Components::Settings {

class StaticSettings {
public:
    static std::shared_ptr<BuildSizeMonitorSettings> BuildSizeMonitor();
    static std::shared_ptr<ComponentsManagerSettings> ComponentsManager();
    static std::shared_ptr<LogSettings> Log();
    static std::shared_ptr<RuntimeSettings> Runtime();
    static bool active();

private:
    friend class SettingsEngine;
    friend class SettingsHelper;

    // Loads on first use; a no-op once loaded.
    static void EnsureLoaded();
    // The code defaults, as before any load. Log has them too, so that a load that
    // failed never leaves readers without log settings.
    static void SetDefaults();

    // The stored fields in load order, under their stored names (see the table).
    static std::shared_ptr<BuildSizeMonitorSettings> s_buildSizeMonitor;
    static std::shared_ptr<ComponentsManagerSettings> s_componentsManager;
    static std::shared_ptr<LogSettings> s_log;
    static std::shared_ptr<RuntimeSettings> s_runtime;
    static bool s_active;

    BOOST_DESCRIBE_CLASS(StaticSettings, (), (), (),
                         (s_buildSizeMonitor, s_componentsManager, s_log, s_runtime, s_active))
};
STORAGE_FIELD_ATTRIBUTES(StaticSettings,
                         storage::Field("s_buildSizeMonitor")
                             .Named("BuildSizeMonitor")
                             .SerializeField()
                             .SerializeFile("BuildSizeMonitor")
                             .DebugSetting(),
                         storage::Field("s_componentsManager")
                             .Named("ComponentsManager")
                             .SerializeField()
                             .SerializeFile("ComponentsManager")
                             .DebugSetting(),
                         storage::Field("s_log").Named("Log").SerializeField().SerializeFile("LogSettings"),
                         storage::Field("s_runtime").Named("Runtime").SerializeField(),
                         storage::Field("s_active").Named("active").SerializeField())

} // namespace VARNOK::Components::Settings
