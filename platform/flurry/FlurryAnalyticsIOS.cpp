#include "platform/flurry/FlurryAnalyticsIOS.h"

#include "platform/deviceutility/DeviceUtility.h"
#include "platform/flurry/NativeCall.h"

#include <algorithm>
#include <limits>

namespace Tessal::Common::FlurryAnalytics::Internal {

FlurryAnalyticsIOS& FlurryAnalyticsIOS::CreatePlugin() {
    static FlurryAnalyticsIOS instance;
    return instance;
}

void FlurryAnalyticsIOS::StartSession(const std::string& apiKey) {
    Call("flurryStartSession",
         {apiKey, m_captureUncaughtExceptions, Plugins::DeviceUtility::DeviceUtility::GetBundleVersion()});
}

void FlurryAnalyticsIOS::LogEventWithParams(const std::string& eventName, const EventParameters& parameters) {
    Call("flurryLogEventWithParams", {eventName, ParametersToJson(_jsonConverter, parameters)});
}

void FlurryAnalyticsIOS::LogTimedEventWithParams(const std::string& eventName, const EventParameters& parameters) {
    Call("flurryLogTimedEventWithParams", {eventName, ParametersToJson(_jsonConverter, parameters)});
}

void FlurryAnalyticsIOS::SetContinueSessionMillis(int64_t milliseconds) {
    const int64_t clamped =
        std::clamp<int64_t>(milliseconds, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max());
    Call("flurrySetContinueSessionMillis", {static_cast<int32_t>(clamped)});
}

void FlurryAnalyticsIOS::Call(const char* entryPoint, const engine::NativeArgs& args) {
    CallNativeOrLog(kNativeLibrary, entryPoint, args, "FlurryAnalyticsIOS");
}

} // namespace Tessal::Common::FlurryAnalytics::Internal
