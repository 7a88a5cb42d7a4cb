#pragma once
#include <string>
#include <string_view>

#include "foundation/random/containers/OrderedMap.h"

// Where the save reports named analytics events: its file errors, and the
// currency earned and spent through the inventory. The analytics facade sits above
// the save and installs its sink here at start-up; without one the events go
// nowhere, and the save never hears of a failure either way.
class SaveAnalytics {
public:
    class ISink {
    public:
        virtual ~ISink() = default;
        virtual void LogEventWithAParameter(std::string_view eventName, std::string_view argKey,
                                            std::string_view argValue) = 0;
        // Parameters in the order given.
        virtual void LogEventWithSeveralParameters(std::string_view eventName,
                                                   const OrderedMap<std::string, std::string>& parameters) = 0;
    };

    static ISink* sink() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetSink(ISink* sink) { Slot() = sink; }

    static void LogEventWithAParameter(std::string_view eventName, std::string_view argKey, std::string_view argValue) {
        if (sink()) sink()->LogEventWithAParameter(eventName, argKey, argValue);
    }
    static void LogEventWithSeveralParameters(std::string_view eventName,
                                              const OrderedMap<std::string, std::string>& parameters) {
        if (sink()) sink()->LogEventWithSeveralParameters(eventName, parameters);
    }

private:
    static ISink*& Slot() {
        static ISink* installed = nullptr;
        return installed;
    }
};
