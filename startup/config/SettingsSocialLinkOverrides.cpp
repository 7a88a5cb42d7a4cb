/*
 * Hands out a pointer into the current settings record, null without overrides, to be used before
 * a download replaces that record.
 */
#include "startup/config/SettingsSocialLinkOverrides.h"

#include "startup/config/OnlineSettingsManager.h"

const SettingsSocialLinkOverrides::Map* SettingsSocialLinkOverrides::socialLinkOverrides() const {
    const Info::OnlineSettingsData& data = Info::OnlineSettingsManager::data();
    return data.socialLinkOverrides ? &*data.socialLinkOverrides : nullptr;
}
