#pragma once
#include "engine/native/NativeBridge.h"
#include "platform/flurry/IFlurryAnalyticsBridge.h"
#include "storage/serialization/TessalSerializer.h"

#include <string>

// The analytics bridge of the Android phone: every operation is one static method
// of the game's Java bridge class, which calls the SDK; parameters travel as one
// JSON object text. A failing Java call is logged, never thrown: analytics must not
// stop the game. One shared instance, made on first use. Main thread only.
namespace Tessal::Common::FlurryAnalytics::Internal {

class FlurryAnalyticsAndroid final : public IFlurryAnalyticsBridge {
public:
    static constexpr const char* kJavaClassName = "com.tessal.flurryanalytics.FlurryAnalyticsBridge";

    static FlurryAnalyticsAndroid& CreatePlugin();

    void StartSession(const std::string& apiKey) override { Call("startSession", {apiKey}); }
    void EndSession() override { Call("endSession", {}); }
    void LogEvent(const std::string& eventName) override { Call("logEvent", {eventName}); }
    void LogEventWithParams(const std::string& eventName, const EventParameters& parameters) override;
    void LogTimedEvent(const std::string& eventName) override { Call("logTimedEvent", {eventName}); }
    void LogTimedEventWithParams(const std::string& eventName, const EventParameters& parameters) override;
    void EndTimedEvent(const std::string& eventName) override { Call("endTimedEvent", {eventName}); }
    void LogPageView() override { Call("onPageView", {}); }
    void LogError(const std::string& errorId, const std::string& message, const std::string& errorClass) override {
        Call("onError", {errorId, message, errorClass});
    }
    void SetUserId(const std::string& userId) override { Call("setUserId", {userId}); }
    void SetAge(int32_t age) override { Call("setAge", {age}); }
    void SetGender(Gender gender) override { Call("setGender", {static_cast<int32_t>(gender)}); }
    void SetContinueSessionMillis(int64_t milliseconds) override { Call("setContinueSessionMillis", {milliseconds}); }
    void SetCaptureUncaughtExceptions(bool value) override { Call("setCaptureUncaughtExceptions", {value}); }
    void SetDebugLogsEnabled(bool value) override { Call("setDebugLogsEnabled", {value}); }

private:
    FlurryAnalyticsAndroid() = default;
    void Call(const char* method, const engine::NativeArgs& args);

    Serialization::TessalSerializer _jsonConverter;
};

} // namespace Tessal::Common::FlurryAnalytics::Internal
