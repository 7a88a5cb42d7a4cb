#pragma once
#include "analytics/facade/Flurry.h"

#include <cstdint>
#include <string>
#include <string_view>

// The facade's events, session and user id go to the outside analytics SDK's
// bridge (FlurryAnalytics), which drops events until a session was started.
// Installed in Flurry at start-up.
class FlurryBridgeSink final : public IFlurry {
public:
    void LogEvent(std::string_view eventName, const OrderedMap<std::string, std::string>& parameters) override;
    void LogEventWithoutParameters(std::string_view eventName) override;
    void LogTimedEvent(std::string_view eventName) override;
    void EndTimedEvent(std::string_view eventName) override;
    void StartSession(std::string_view apiKey) override;
    void EndSession() override;
    void SetUserId(std::string_view userId) override;
    void SetContinueSessionMillis(int64_t milliseconds) override;
    bool wasInitialized() const override;

private:
    // The event's name for the bridge, kept so that events log without the heap. Main thread.
    std::string m_name;
};
