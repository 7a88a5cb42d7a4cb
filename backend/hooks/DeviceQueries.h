#pragma once
#include "foundation/HookSlot.h"
#include "storage/Exceptions.h"

#include <atomic>
#include <string>

// What the backend client asks of the device: its cache and user-data folders, its
// locale (language and region joined by a hyphen), the app's bundle version and the
// device identifier. Installed by the remote configuration's start-up (the device
// facade's answers, DeviceUtilityQueries, startup/); until then every answer is that
// of a device without a bridge: empty texts, and folder queries that fail.
class IDeviceQueries {
public:
    virtual ~IDeviceQueries() = default;
    virtual std::string GetCachePath() = 0;
    virtual std::string GetUserDataPath() = 0;
    virtual std::string GetLocale() = 0;
    virtual std::string GetBundleVersion() = 0;
    virtual std::string GetDeviceIdentifier() = 0;
};

class DeviceQueries : public HookSlot<IDeviceQueries> {
public:
    static std::string GetCachePath() {
        IDeviceQueries* d = instance();
        if (!d) throw Tessal::Common::Utility::InvalidOperationException("Could not get user data path");
        return d->GetCachePath();
    }
    static std::string GetUserDataPath() {
        IDeviceQueries* d = instance();
        if (!d) throw Tessal::Common::Utility::InvalidOperationException("Could not get user data path");
        return d->GetUserDataPath();
    }
    static std::string GetLocale() { return Call<&IDeviceQueries::GetLocale>(); }
    static std::string GetBundleVersion() { return Call<&IDeviceQueries::GetBundleVersion>(); }
    static std::string GetDeviceIdentifier() { return Call<&IDeviceQueries::GetDeviceIdentifier>(); }
};
