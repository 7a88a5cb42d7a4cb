#pragma once
#include "platform/flurry/IFlurryAnalyticsBridge.h"

#include <cstdint>
#include <string>

// The game's only path to the outside analytics SDK. Every call goes to the one
// bridge of the process, chosen on first use: the simulated bridge on a simulated
// device, else the iOS or Android bridge; any other platform has none and each call
// that needs one logs an error. Events are dropped until a session was started (and
// pass after it ended: the SDK opens a new session at the next start); user
// properties pass at any time. Main thread only.
namespace Tessal::Common::FlurryAnalytics {

class FlurryAnalytics {
public:
    static void StartSession(const std::string& apiKey);
    static void EndSession();
    static void LogEvent(const std::string& eventName);
    static void LogEventWithParams(const std::string& eventName, const EventParameters& parameters);
    static void LogTimedEvent(const std::string& eventName);
    static void LogTimedEventWithParams(const std::string& eventName, const EventParameters& parameters);
    static void EndTimedEvent(const std::string& eventName);
    static void LogPageView();
    static void LogError(const std::string& errorId, const std::string& message, const std::string& errorClass);

    static void SetUserId(const std::string& userId);
    static void SetAge(int32_t age);
    static void SetGender(Gender gender);
    static void SetContinueSessionMillis(int64_t milliseconds);
    static void SetCaptureUncaughtExceptions(bool value);

    // True once a session start reached a bridge; never cleared.
    static bool wasInitialized() { return _initialized; }
    static bool isSupportedOnPlatform();

    // Forgets the session and the bridge choice (tests).
    static void ResetForTests();

private:
    static Internal::IFlurryAnalyticsBridge* platformBridge();
    // The bridge when a session was started, else none.
    static Internal::IFlurryAnalyticsBridge* sessionBridge() { return _initialized ? platformBridge() : nullptr; }
    static void LogError(const std::string& message);

    static inline bool _initialized = false;
    static inline Internal::IFlurryAnalyticsBridge* _platformBridge = nullptr;
};

} // namespace Tessal::Common::FlurryAnalytics
