#pragma once
#include <string_view>

#include "foundation/HookSlot.h"

// What the device profile needs of the analytics facade: one named event with one
// parameter. Installed at start-up by the composition root (FlurryDeviceAnalytics,
// analytics/facade/); until then the events go nowhere.
class IDeviceAnalytics {
public:
    virtual ~IDeviceAnalytics() = default;
    virtual void LogEventWithAParameter(std::string_view eventName, std::string_view argKey,
                                        std::string_view argValue) = 0;
};

class DeviceAnalytics : public HookSlot<IDeviceAnalytics> {
public:
    static void LogEventWithAParameter(std::string_view eventName, std::string_view argKey, std::string_view argValue) {
        Call<&IDeviceAnalytics::LogEventWithAParameter>(eventName, argKey, argValue);
    }
};
