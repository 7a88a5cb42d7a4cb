#pragma once
#include <string>
#include <string_view>

#include "foundation/HookSlot.h"
#include "foundation/random/containers/OrderedMap.h"

// The static facade for named analytics events of the outside analytics service.
// Installed by the service's bridge (the analytics integration, analytics/, not
// built yet); without one events go nowhere, and the caller never hears of a
// failure either way.
class IFlurry {
public:
    virtual ~IFlurry() = default;
    virtual void LogEvent(std::string_view eventName, const OrderedMap<std::string, std::string>& parameters) = 0;
    // An event that runs from its start to its end (a screen shown); sinks that
    // time nothing ignore both.
    virtual void LogTimedEvent(std::string_view eventName) { (void)eventName; }
    virtual void EndTimedEvent(std::string_view eventName) { (void)eventName; }
};

class Flurry : public HookSlot<IFlurry> {
public:
    static void LogEvent(std::string_view eventName) {
        if (instance()) instance()->LogEvent(eventName, {});
    }
    static void LogEventWithAParameter(std::string_view eventName, std::string_view argKey, std::string_view argValue) {
        if (!instance()) return;
        OrderedMap<std::string, std::string> parameters;
        parameters[std::string(argKey)] = std::string(argValue);
        instance()->LogEvent(eventName, parameters);
    }
    static void LogEventWithSeveralParameters(std::string_view eventName,
                                              const OrderedMap<std::string, std::string>& parameters) {
        if (instance()) instance()->LogEvent(eventName, parameters);
    }
    // A popup's answer: its event with "Result" "Ok" or "Cancel"; nothing for an empty name.
    static void LogOkPressedOnPopup(std::string_view eventName) {
        if (!eventName.empty()) LogEventWithAParameter(eventName, "Result", "Ok");
    }
    static void LogClosePressedOnPopup(std::string_view eventName) {
        if (!eventName.empty()) LogEventWithAParameter(eventName, "Result", "Cancel");
    }
    static void LogTimedEvent(std::string_view eventName) {
        if (instance()) instance()->LogTimedEvent(eventName);
    }
    static void EndTimedEvent(std::string_view eventName) {
        if (instance()) instance()->EndTimedEvent(eventName);
    }
};
