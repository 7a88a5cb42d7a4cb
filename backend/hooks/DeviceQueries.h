#pragma once
#include "storage/Exceptions.h"

#include <atomic>
#include <string>

// What the backend client asks of the device: its cache and user-data folders, its
// locale (language and region joined by a hyphen), the app's bundle version and the
// device identifier. The device facade answers through its native bridge and is
// installed here at start-up; until then every answer is that of a device without
// a bridge: empty texts, and folder queries that fail.
class DeviceQueries {
public:
    class IDevice {
    public:
        virtual ~IDevice() = default;
        virtual std::string GetCachePath() = 0;
        virtual std::string GetUserDataPath() = 0;
        virtual std::string GetLocale() = 0;
        virtual std::string GetBundleVersion() = 0;
        virtual std::string GetDeviceIdentifier() = 0;
    };

    static IDevice* device() { return Slot().load(); }
    // Not owned; whoever installs it removes it before it goes. Sends on worker
    // threads read it too.
    static void SetDevice(IDevice* device) { Slot().store(device); }

    static std::string GetCachePath() {
        IDevice* d = device();
        if (!d) throw Tessal::Common::Utility::InvalidOperationException("Could not get user data path");
        return d->GetCachePath();
    }
    static std::string GetUserDataPath() {
        IDevice* d = device();
        if (!d) throw Tessal::Common::Utility::InvalidOperationException("Could not get user data path");
        return d->GetUserDataPath();
    }
    static std::string GetLocale() {
        IDevice* d = device();
        return d ? d->GetLocale() : std::string();
    }
    static std::string GetBundleVersion() {
        IDevice* d = device();
        return d ? d->GetBundleVersion() : std::string();
    }
    static std::string GetDeviceIdentifier() {
        IDevice* d = device();
        return d ? d->GetDeviceIdentifier() : std::string();
    }

private:
    static std::atomic<IDevice*>& Slot() {
        static std::atomic<IDevice*> installed{nullptr};
        return installed;
    }
};
