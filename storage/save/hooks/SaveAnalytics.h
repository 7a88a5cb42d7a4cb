#pragma once
#include <string>
#include <string_view>

#include "foundation/HookSlot.h"
#include "foundation/random/containers/OrderedMap.h"

// Where the save reports named analytics events: its file errors, and the
// currency earned and spent through the inventory. Installed at start-up by the
// composition root (the analytics facade's sink, analytics/facade/); without one the
// events go nowhere, and the save never hears of a failure either way.
class ISaveAnalytics {
public:
    virtual ~ISaveAnalytics() = default;
    virtual void LogEventWithAParameter(std::string_view eventName, std::string_view argKey,
                                        std::string_view argValue) = 0;
    // Parameters in the order given.
    virtual void LogEventWithSeveralParameters(std::string_view eventName,
                                               const OrderedMap<std::string, std::string>& parameters) = 0;
};

class SaveAnalytics : public HookSlot<ISaveAnalytics> {
public:
    static void LogEventWithAParameter(std::string_view eventName, std::string_view argKey, std::string_view argValue) {
        Call<&ISaveAnalytics::LogEventWithAParameter>(eventName, argKey, argValue);
    }
    static void LogEventWithSeveralParameters(std::string_view eventName,
                                              const OrderedMap<std::string, std::string>& parameters) {
        Call<&ISaveAnalytics::LogEventWithSeveralParameters>(eventName, parameters);
    }
};
