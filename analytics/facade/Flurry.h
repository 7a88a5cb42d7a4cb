#pragma once
#include <string>
#include <string_view>

#include "foundation/random/containers/OrderedMap.h"

// The static facade for named analytics events of the outside analytics service.
// The service's bridge installs its sink here; without one events go nowhere,
// and the caller never hears of a failure either way.
class Flurry {
public:
    class ISink {
    public:
        virtual ~ISink() = default;
        virtual void LogEvent(std::string_view eventName, const OrderedMap<std::string, std::string>& parameters) = 0;
    };

    static ISink* sink() { return Slot(); }
    // Not owned; whoever installs it removes it before it goes.
    static void SetSink(ISink* sink) { Slot() = sink; }

    static void LogEventWithAParameter(std::string_view eventName, std::string_view argKey, std::string_view argValue) {
        if (!sink()) return;
        OrderedMap<std::string, std::string> parameters;
        parameters[std::string(argKey)] = std::string(argValue);
        sink()->LogEvent(eventName, parameters);
    }
    static void LogEventWithSeveralParameters(std::string_view eventName,
                                              const OrderedMap<std::string, std::string>& parameters) {
        if (sink()) sink()->LogEvent(eventName, parameters);
    }

private:
    static ISink*& Slot() {
        static ISink* installed = nullptr;
        return installed;
    }
};
