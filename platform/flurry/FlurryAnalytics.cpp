#include "platform/flurry/FlurryAnalytics.h"

#include "engine/loop/Application.h"
#include "foundation/logging/SDebug.h"
#include "platform/deviceutility/DeviceUtility.h"
#include "platform/flurry/FlurryAnalyticsAndroid.h"
#include "platform/flurry/FlurryAnalyticsIOS.h"
#include "platform/flurry/FlurryAnalyticsSimulated.h"

namespace Tessal::Common::FlurryAnalytics {

using Internal::IFlurryAnalyticsBridge;
using Plugins::DeviceUtility::DeviceUtility;

IFlurryAnalyticsBridge* FlurryAnalytics::platformBridge() {
    if (_platformBridge) return _platformBridge;
    if (DeviceUtility::simulatedDevice()) {
        _platformBridge = &Internal::FlurryAnalyticsSimulated::CreatePlugin();
        return _platformBridge;
    }
    switch (engine::Application::platform()) {
    case engine::RuntimePlatform::IPhonePlayer:
        _platformBridge = &Internal::FlurryAnalyticsIOS::CreatePlugin();
        break;
    case engine::RuntimePlatform::Android:
        _platformBridge = &Internal::FlurryAnalyticsAndroid::CreatePlugin();
        break;
    default:
        LogError("Not supported on current platform");
        break;
    }
    return _platformBridge;
}

bool FlurryAnalytics::isSupportedOnPlatform() {
    engine::RuntimePlatform platform = engine::Application::platform();
    return DeviceUtility::simulatedDevice() || platform == engine::RuntimePlatform::IPhonePlayer ||
           platform == engine::RuntimePlatform::Android;
}

void FlurryAnalytics::StartSession(const std::string& apiKey) {
    if (IFlurryAnalyticsBridge* bridge = platformBridge()) {
        bridge->StartSession(apiKey);
        _initialized = true;
    }
}

void FlurryAnalytics::EndSession() {
    if (IFlurryAnalyticsBridge* bridge = sessionBridge()) bridge->EndSession();
}

void FlurryAnalytics::LogEvent(const std::string& eventName) {
    if (IFlurryAnalyticsBridge* bridge = sessionBridge()) bridge->LogEvent(eventName);
}

void FlurryAnalytics::LogEventWithParams(const std::string& eventName, const EventParameters& parameters) {
    if (IFlurryAnalyticsBridge* bridge = sessionBridge()) bridge->LogEventWithParams(eventName, parameters);
}

void FlurryAnalytics::LogTimedEvent(const std::string& eventName) {
    if (IFlurryAnalyticsBridge* bridge = sessionBridge()) bridge->LogTimedEvent(eventName);
}

void FlurryAnalytics::LogTimedEventWithParams(const std::string& eventName, const EventParameters& parameters) {
    if (IFlurryAnalyticsBridge* bridge = sessionBridge()) bridge->LogTimedEventWithParams(eventName, parameters);
}

void FlurryAnalytics::EndTimedEvent(const std::string& eventName) {
    if (IFlurryAnalyticsBridge* bridge = sessionBridge()) bridge->EndTimedEvent(eventName);
}

void FlurryAnalytics::LogPageView() {
    if (IFlurryAnalyticsBridge* bridge = sessionBridge()) bridge->LogPageView();
}

void FlurryAnalytics::LogError(const std::string& errorId, const std::string& message, const std::string& errorClass) {
    if (IFlurryAnalyticsBridge* bridge = sessionBridge()) bridge->LogError(errorId, message, errorClass);
}

void FlurryAnalytics::SetUserId(const std::string& userId) {
    if (IFlurryAnalyticsBridge* bridge = platformBridge()) bridge->SetUserId(userId);
}

void FlurryAnalytics::SetAge(int32_t age) {
    if (IFlurryAnalyticsBridge* bridge = platformBridge()) bridge->SetAge(age);
}

void FlurryAnalytics::SetGender(Gender gender) {
    if (IFlurryAnalyticsBridge* bridge = platformBridge()) bridge->SetGender(gender);
}

void FlurryAnalytics::SetContinueSessionMillis(int64_t milliseconds) {
    if (IFlurryAnalyticsBridge* bridge = platformBridge()) bridge->SetContinueSessionMillis(milliseconds);
}

void FlurryAnalytics::SetCaptureUncaughtExceptions(bool value) {
    if (IFlurryAnalyticsBridge* bridge = platformBridge()) bridge->SetCaptureUncaughtExceptions(value);
}

void FlurryAnalytics::LogError(const std::string& message) {
    SDebug::LogError("[FlurryAnalytics] " + message);
}

void FlurryAnalytics::ResetForTests() {
    _initialized = false;
    _platformBridge = nullptr;
}

} // namespace Tessal::Common::FlurryAnalytics
