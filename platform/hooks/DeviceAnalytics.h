#pragma once
#include <string_view>

// What the device profile needs of the analytics facade: one named event with one
// parameter. The facade sits above the platform and installs itself here at
// start-up; until then the events go nowhere.
class IDeviceAnalytics {
public:
    virtual ~IDeviceAnalytics() = default;
    virtual void LogEventWithAParameter(std::string_view eventName, std::string_view argKey,
                                        std::string_view argValue) = 0;
};

class DeviceAnalytics {
public:
    static IDeviceAnalytics* instance() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetInstance(IDeviceAnalytics* analytics) { Slot() = analytics; }

    static void LogEventWithAParameter(std::string_view eventName, std::string_view argKey, std::string_view argValue) {
        if (instance()) instance()->LogEventWithAParameter(eventName, argKey, argValue);
    }

private:
    static IDeviceAnalytics*& Slot() {
        static IDeviceAnalytics* installed = nullptr;
        return installed;
    }
};
