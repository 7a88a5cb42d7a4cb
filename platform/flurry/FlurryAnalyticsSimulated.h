#pragma once
#include "platform/flurry/IFlurryAnalyticsBridge.h"

#include <string>

// The analytics bridge of a simulated device: it accepts every call and sends
// nothing anywhere. One shared instance, made on first use.
namespace Tessal::Common::FlurryAnalytics::Internal {

class FlurryAnalyticsSimulated final : public IFlurryAnalyticsBridge {
public:
    static FlurryAnalyticsSimulated& CreatePlugin();

    void StartSession(const std::string&) override {}
    void EndSession() override {}
    void LogEvent(const std::string&) override {}
    void LogEventWithParams(const std::string&, const EventParameters&) override {}
    void LogTimedEvent(const std::string&) override {}
    void LogTimedEventWithParams(const std::string&, const EventParameters&) override {}
    void EndTimedEvent(const std::string&) override {}
    void LogPageView() override {}
    void LogError(const std::string&, const std::string&, const std::string&) override {}
    void SetUserId(const std::string&) override {}
    void SetAge(int32_t) override {}
    void SetGender(Gender) override {}
    void SetContinueSessionMillis(int64_t) override {}
    void SetCaptureUncaughtExceptions(bool) override {}
    void SetDebugLogsEnabled(bool) override {}

private:
    FlurryAnalyticsSimulated() = default;
};

} // namespace Tessal::Common::FlurryAnalytics::Internal
