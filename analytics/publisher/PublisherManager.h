#pragma once
#include "analytics/publisher/PublisherEvent.h"

#include <optional>
#include <string_view>

// The publisher's own tracker over the backend's remote event log: whether this
// device reports (a percentage of the sampling keys, or every buyer), the log's
// remote settings, and the entry point of the typed events. The service address
// from the online settings is taken only as https on the build's allowed hosts,
// else the build's own; without any, events stay on the device. Main thread only.
namespace Tessal::Analytics {

class Manager {
public:
    static bool isSupportedOnPlatform();
    static bool isPartOfSample();
    static bool isInitialized();
    static float userSampleValue();

    static void Initialize(bool overrideSample);
    static void InitializeOrUpdate();
    static void UpdateSettings(bool overrideSample);
    // An event with the sample overridden initialises the tracker and is sent on any device.
    static void LogEvent(EventType eventType, bool overrideSample, std::string_view extra);
    static void LogEventData(const std::optional<Event>& event);
    static void LogEvent(const Event& event);
    static void LogErr(std::string_view message);

    // The sampling rule alone.
    static bool Sample();
    // Forgets initialisation, sampling and subscriptions (tests).
    static void ResetForTests();
};

} // namespace Tessal::Analytics
