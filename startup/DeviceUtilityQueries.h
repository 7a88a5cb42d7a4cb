#pragma once
#include "backend/hooks/DeviceQueries.h"

#include <optional>
#include <string>

// The backend's device queries answered by the device facade. The answers are taken
// once, on the main thread, when the adapter is made: the facade is main-thread
// only, while the backend also asks from its upload worker. A folder the facade
// could not give stays a failing query, as on a device without a bridge.
class DeviceUtilityQueries : public IDeviceQueries {
public:
    DeviceUtilityQueries();

    std::string GetCachePath() override;
    std::string GetUserDataPath() override;
    std::string GetLocale() override { return m_locale; }
    std::string GetBundleVersion() override { return m_bundleVersion; }
    std::string GetDeviceIdentifier() override { return m_deviceIdentifier; }

private:
    std::optional<std::string> m_cachePath;
    std::optional<std::string> m_userDataPath;
    std::string m_locale;
    std::string m_bundleVersion;
    std::string m_deviceIdentifier;
};
