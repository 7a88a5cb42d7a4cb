#pragma once
#include "analytics/facade/Flurry.h"
#include "storage/save/hooks/SaveAnalytics.h"

#include <string_view>

// The save's named events (its file errors, the currency earned and spent) go
// where every other named event goes: the analytics facade. Installed in
// SaveAnalytics at start-up.
class FlurrySaveAnalytics final : public ISaveAnalytics {
public:
    void LogEventWithAParameter(std::string_view eventName, std::string_view argKey,
                                std::string_view argValue) override {
        Flurry::LogEventWithAParameter(eventName, argKey, argValue);
    }
    void LogEventWithSeveralParameters(std::string_view eventName,
                                       const OrderedMap<std::string, std::string>& parameters) override {
        Flurry::LogEventWithSeveralParameters(eventName, parameters);
    }
};
