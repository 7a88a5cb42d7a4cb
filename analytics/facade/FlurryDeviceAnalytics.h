#pragma once
#include "analytics/facade/Flurry.h"
#include "platform/hooks/DeviceAnalytics.h"

#include <string_view>

// The device profile's events go where every other named event goes: the
// analytics facade. Installed in DeviceAnalytics at start-up.
class FlurryDeviceAnalytics final : public IDeviceAnalytics {
public:
    void LogEventWithAParameter(std::string_view eventName, std::string_view argKey,
                                std::string_view argValue) override {
        Flurry::LogEventWithAParameter(eventName, argKey, argValue);
    }
};
