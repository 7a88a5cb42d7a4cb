#pragma once
#include "platform/flurry/IFlurryAnalyticsBridge.h"

#include <string>

// The analytics bridge of a simulated device: it accepts every call and sends
// nothing anywhere. One shared instance, made on first use. An observer, when one
// is set (a test, a developer's console), hears every call as the SDK would.
namespace Tessal::Common::FlurryAnalytics::Internal {

class FlurryAnalyticsSimulated final : public IFlurryAnalyticsBridge {
public:
    static FlurryAnalyticsSimulated& CreatePlugin();

    // Not owned; none stops the forwarding.
    void SetObserver(IFlurryAnalyticsBridge* observer) { _observer = observer; }

    void StartSession(const std::string& apiKey) override {
        if (_observer) _observer->StartSession(apiKey);
    }
    void EndSession() override {
        if (_observer) _observer->EndSession();
    }
    void LogEvent(const std::string& eventName) override {
        if (_observer) _observer->LogEvent(eventName);
    }
    void LogEventWithParams(const std::string& eventName, const EventParameters& parameters) override {
        if (_observer) _observer->LogEventWithParams(eventName, parameters);
    }
    void LogTimedEvent(const std::string& eventName) override {
        if (_observer) _observer->LogTimedEvent(eventName);
    }
    void LogTimedEventWithParams(const std::string& eventName, const EventParameters& parameters) override {
        if (_observer) _observer->LogTimedEventWithParams(eventName, parameters);
    }
    void EndTimedEvent(const std::string& eventName) override {
        if (_observer) _observer->EndTimedEvent(eventName);
    }
    void LogPageView() override {
        if (_observer) _observer->LogPageView();
    }
    void LogError(const std::string& errorId, const std::string& message, const std::string& errorClass) override {
        if (_observer) _observer->LogError(errorId, message, errorClass);
    }
    void SetUserId(const std::string& userId) override {
        if (_observer) _observer->SetUserId(userId);
    }
    void SetAge(int32_t age) override {
        if (_observer) _observer->SetAge(age);
    }
    void SetGender(Gender gender) override {
        if (_observer) _observer->SetGender(gender);
    }
    void SetContinueSessionMillis(int64_t milliseconds) override {
        if (_observer) _observer->SetContinueSessionMillis(milliseconds);
    }
    void SetCaptureUncaughtExceptions(bool value) override {
        if (_observer) _observer->SetCaptureUncaughtExceptions(value);
    }
    void SetDebugLogsEnabled(bool value) override {
        if (_observer) _observer->SetDebugLogsEnabled(value);
    }

private:
    FlurryAnalyticsSimulated() = default;
    IFlurryAnalyticsBridge* _observer = nullptr;
};

} // namespace Tessal::Common::FlurryAnalytics::Internal
