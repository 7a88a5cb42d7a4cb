#pragma once
#include "platform/flurry/FlurryAnalyticsSimulated.h"

#include <cstdint>
#include <string>
#include <vector>

// What the session stands in for of the live services: the device's analytics SDK, whose
// ad-system events it keeps for the report, and the network's time, which no time
// service answers here. Part of HeadlessSession.
class SessionServices {
public:
    // The simulated SDK reports to the recorder from now on.
    void Begin();
    // Before a screen shows: the simulated clock is the network's time, known before the
    // first screen shows, so a long absence counts.
    void ScreenWillShow();
    // The ad system's analytics events as the SDK received them, "event|key|value".
    const std::vector<std::string>& adAnalyticsEvents() const { return m_adAnalytics.events; }

private:
    // The ad system's events as the device's analytics SDK received them; the game's other
    // events stay out of the report.
    class AdAnalyticsRecorder final : public Tessal::Common::FlurryAnalytics::Internal::IFlurryAnalyticsBridge {
    public:
        using EventParameters = Tessal::Common::FlurryAnalytics::EventParameters;
        using Gender = Tessal::Common::FlurryAnalytics::Gender;
        std::vector<std::string> events;

        void LogEventWithParams(const std::string& eventName, const EventParameters& parameters) override;
        void StartSession(const std::string&) override {}
        void EndSession() override {}
        void LogEvent(const std::string&) override {}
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
    };

    AdAnalyticsRecorder m_adAnalytics;
    bool m_serverTimeKnown = false;
};
