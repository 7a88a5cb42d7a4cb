#include "platform/flurry/FlurryAnalyticsAndroid.h"

#include "foundation/logging/SDebug.h"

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
    try {
        engine::NativeBridge::CallStatic(kJavaClassName, method, args);
    } catch (const engine::NativeBridgeException& e) {
        SDebug::LogError(std::string("[FlurryAnalyticsAndroid] ") + e.what());
    }
}

} // namespace Tessal::Common::FlurryAnalytics::Internal
