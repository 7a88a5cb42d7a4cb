/*
 * Passes start and stop on to RemoteConfigurationStartup, where stopping means uninstalling its
 * hooks.
 */
#include "app/HeadlessRemoteConfiguration.h"

#include "startup/RemoteConfigurationStartup.h"

namespace headless {

void StartRemoteConfiguration() {
    RemoteConfigurationStartup::Start();
}

void StopRemoteConfiguration() {
    RemoteConfigurationStartup::UninstallHooks();
}

} // namespace headless
