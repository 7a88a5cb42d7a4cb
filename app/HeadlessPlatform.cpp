#include "app/HeadlessPlatform.h"

#include "analytics/facade/Flurry.h"
#include "platform/hooks/DeviceAnalytics.h"

namespace headless {

namespace {

// The device profile's events go where every other named event goes.
class DeviceAnalyticsThroughFlurry final : public IDeviceAnalytics {
public:
    void LogEventWithAParameter(std::string_view eventName, std::string_view argKey,
                                std::string_view argValue) override {
        Flurry::LogEventWithAParameter(eventName, argKey, argValue);
    }
};

} // namespace

void StartPlatformServices() {
    static DeviceAnalyticsThroughFlurry analytics;
    DeviceAnalytics::Install(&analytics);
}

} // namespace headless
