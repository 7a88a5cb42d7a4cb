#include "platform/flurry/FlurryAnalyticsAndroid.h"

#include "platform/flurry/NativeCall.h"

namespace Tessal::Common::FlurryAnalytics::Internal {

FlurryAnalyticsAndroid& FlurryAnalyticsAndroid::CreatePlugin() {
    static FlurryAnalyticsAndroid instance;
    return instance;
}

void FlurryAnalyticsAndroid::LogEventWithParams(const std::string& eventName, const EventParameters& parameters) {
    Call("logEventWithParams", {eventName, ParametersToJson(_jsonConverter, parameters)});
}

void FlurryAnalyticsAndroid::LogTimedEventWithParams(const std::string& eventName, const EventParameters& parameters) {
    Call("logTimedEventWithParams", {eventName, ParametersToJson(_jsonConverter, parameters)});
}

void FlurryAnalyticsAndroid::Call(const char* method, const engine::NativeArgs& args) {
    CallNativeOrLog(kJavaClassName, method, args, "FlurryAnalyticsAndroid");
}

} // namespace Tessal::Common::FlurryAnalytics::Internal
