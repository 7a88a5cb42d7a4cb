#pragma once
#include "engine/native/NativeBridge.h"
#include "platform/flurry/IFlurryAnalyticsBridge.h"
#include "storage/serialization/TessalSerializer.h"

#include <string>

// The analytics bridge of iOS: the native entry points of the game's iOS library
// over the SDK; parameters travel as one JSON object text. A failing native call is
// logged, never thrown. One shared instance, made on first use. Main thread only.
namespace Tessal::Common::FlurryAnalytics::Internal {

class FlurryAnalyticsIOS final : public IFlurryAnalyticsBridge {
public:
    // The native entry points are reached as static methods of this library name.
    static constexpr const char* kNativeLibrary = "__Internal";

    static FlurryAnalyticsIOS& CreatePlugin();

    // Passes the app's bundle version and whether uncaught exceptions are captured.
    void StartSession(const std::string& apiKey) override;
    void EndSession() override {}
    void LogEvent(const std::string& eventName) override { Call("flurryLogEvent", {eventName}); }
    void LogEventWithParams(const std::string& eventName, const EventParameters& parameters) override;
    void LogTimedEvent(const std::string& eventName) override { Call("flurryLogTimedEvent", {eventName}); }
    void LogTimedEventWithParams(const std::string& eventName, const EventParameters& parameters) override;
    void EndTimedEvent(const std::string& eventName) override { Call("flurryEndTimedEvent", {eventName}); }
    void LogPageView() override { Call("flurryOnPageView", {}); }
    // The library takes the error id and the message.
    void LogError(const std::string& errorId, const std::string& message, const std::string&) override {
        Call("flurryLogError", {errorId, message});
    }
    void SetUserId(const std::string& userId) override { Call("flurrySetUserId", {userId}); }
    void SetAge(int32_t age) override { Call("flurrySetAge", {age}); }
    void SetGender(Gender gender) override { Call("flurrySetGender", {static_cast<int32_t>(gender)}); }
    // The library takes 32 bits; larger values are clamped.
    void SetContinueSessionMillis(int64_t milliseconds) override;
    // Nothing is called: the value goes with the next session start.
    void SetCaptureUncaughtExceptions(bool value) override { m_captureUncaughtExceptions = value; }
    void SetDebugLogsEnabled(bool value) override { Call("flurrySetDebugLogsEnabled", {value}); }

private:
    FlurryAnalyticsIOS() = default;
    void Call(const char* entryPoint, const engine::NativeArgs& args);

    Serialization::TessalSerializer _jsonConverter;
    bool m_captureUncaughtExceptions = false;
};

} // namespace Tessal::Common::FlurryAnalytics::Internal
