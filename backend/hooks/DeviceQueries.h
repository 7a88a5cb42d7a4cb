#pragma once
#include "storage/Exceptions.h"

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

    static IDevice* device() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetDevice(IDevice* device) { Slot() = device; }

    static std::string GetCachePath() {
        if (!device()) throw Tessal::Common::Utility::InvalidOperationException("Could not get user data path");
        return device()->GetCachePath();
    }
    static std::string GetUserDataPath() {
        if (!device()) throw Tessal::Common::Utility::InvalidOperationException("Could not get user data path");
        return device()->GetUserDataPath();
    }
    static std::string GetLocale() { return device() ? device()->GetLocale() : std::string(); }
    static std::string GetBundleVersion() { return device() ? device()->GetBundleVersion() : std::string(); }
    static std::string GetDeviceIdentifier() { return device() ? device()->GetDeviceIdentifier() : std::string(); }

private:
    static IDevice*& Slot() {
        static IDevice* installed = nullptr;
        return installed;
    }
};
