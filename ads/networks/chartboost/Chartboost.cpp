/*
 * Forwards interstitial and rewarded-video calls to one Chartboost bridge and turns the native
 * messages into events. StartSession makes the platform's bridge, links its events to the static
 * facade events and starts it in the shared slot; the other facade calls do nothing, or answer
 * false, until that slot holds a bridge. Both platforms share one set of callback names and differ
 * in how they call native code and in the word that reports a successful start. Android works
 * through a Java object created at the start, iOS through plain functions.
 */
#include "ads/networks/chartboost/Chartboost.h"

#include "ads/networks/NetworkBridgeSlot.h"
#include "ads/providers/AdDeviceFacts.h"
#include "engine/native/SystemInfo.h"
#include "foundation/logging/SDebug.h"
#include "startup/config/AgeRestriction.h"

namespace Tessal::Monetization::ChartboostPlugin {

using AdBridgeCommon::AdDeviceFacts;

namespace Internal {

// Pairs each native callback name with the bridge event it raises. A name that differs from the
// native side's spelling would leave its event silent, so a new callback needs its line here, an
// event in the interface and a forward in StartSession.
void ChartboostBridgeComponent::Listen(const char* yes) {
    // The event is given as a pointer to member, so one helper serves all the callbacks that carry
    // a text and binds each to this bridge instance.
    const auto location = [this](const char* method, ChartboostLocationCallback IChartboostPlatformBridge::*event) {
        _receivers.push_back(engine::NativeBridge::RegisterReceiver(CALLBACK_RECEIVER_NAME, method,
                                                                    AdBridgeCommon::RaiseEvent(this, event)));
    };
    using B = IChartboostPlatformBridge;
    location("callback_didCacheInterstitial", &B::didCacheInterstitial);
    location("callback_didFailToLoadInterstitial", &B::didFailToLoadInterstitial);
    location("callback_didDismissInterstitial", &B::didDismissInterstitial);
    location("callback_didCloseInterstitial", &B::didCloseInterstitial);
    location("callback_didClickInterstitial", &B::didClickInterstitial);
    location("callback_didDisplayInterstitial", &B::didDisplayInterstitial);
    location("callback_didCacheRewardedVideo", &B::didCacheRewardedVideo);
    location("callback_didFailToLoadRewardedVideo", &B::didFailToLoadRewardedVideo);
    location("callback_didDismissRewardedVideo", &B::didDismissRewardedVideo);
    location("callback_didCloseRewardedVideo", &B::didCloseRewardedVideo);
    location("callback_didClickRewardedVideo", &B::didClickRewardedVideo);
    location("callback_didCompleteRewardedVideo", &B::didCompleteRewardedVideo);
    location("callback_didDisplayRewardedVideo", &B::didDisplayRewardedVideo);
    location("callback_willDisplayVideo", &B::willDisplayVideo);
    // The start callback is registered apart from the others because its event carries a bool and
    // not the received text.
    _receivers.push_back(engine::NativeBridge::RegisterReceiver(
        CALLBACK_RECEIVER_NAME, "callback_onInitFinished",
        [this, expected = std::string(yes)](const std::string& text) { onInitFinished.Invoke(text == expected); }));
}

// The Android side reports a successful start as "true"; the iOS plug-in uses "YES", so the two
// words cannot be swapped.
ChartboostAndroid* ChartboostAndroid::CreatePlugin() {
    return AdBridgeCommon::MakeListeningBridge<ChartboostAndroid>(CALLBACK_RECEIVER_NAME, "true");
}

// Needs the Java object that StartSession creates. The facade ensures this by keeping a bridge
// only after its start.
engine::NativeValue ChartboostAndroid::Call(const char* method, const engine::NativeArgs& args) {
    return engine::NativeBridge::Call(_androidBridge, method, args);
}

void ChartboostAndroid::StartSession(const std::string& appId, const std::string& appSignature, bool consentGiven) {
    // An object from an earlier start on this same bridge is reused and not replaced.
    if (!_androidBridge) _androidBridge = engine::NativeBridge::NewObject(JAVA_CLASS);
    // Set before the session starts, so the setting already holds while the start runs.
    engine::NativeBridge::SetField(_androidBridge, "debugLogsEnabled", false);
    Call("startSession", {appId, appSignature, engine::SystemInfo::engineVersion(), consentGiven});
}

bool ChartboostAndroid::HasCachedInterstitial(const std::string& location) {
    return Call("hasCachedInterstitial", {location}).AsBool();
}

bool ChartboostAndroid::HasCachedRewardedVideo(const std::string& location) {
    return Call("hasCachedRewardedVideo", {location}).AsBool();
}

// On Android the three delegate settings are fields of the Java object, not method calls, so they
// too need StartSession to have run.
void ChartboostAndroid::SetShouldRequestInterstitial(bool val) {
    engine::NativeBridge::SetField(_androidBridge, "delegate_shouldRequestInterstitial", val);
}

void ChartboostAndroid::SetShouldDisplayInterstitial(bool val) {
    engine::NativeBridge::SetField(_androidBridge, "delegate_shouldDisplayInterstitial", val);
}

void ChartboostAndroid::SetShouldRequestInterstitialsInFirstSession(bool val) {
    engine::NativeBridge::SetField(_androidBridge, "delegate_shouldRequestInterstitialsInFirstSession", val);
}

ChartboostIOS* ChartboostIOS::CreatePlugin() {
    return AdBridgeCommon::MakeListeningBridge<ChartboostIOS>(CALLBACK_RECEIVER_NAME, "YES");
}

// The plug-in's start takes no consent.
void ChartboostIOS::StartSession(const std::string& appId, const std::string& appSignature, bool) {
    // The log setting goes first, as on Android, so it already applies during the start.
    engine::NativeBridge::CallFunction("_chartboostplugin_setDebugLogEnabled", {false});
    engine::NativeBridge::CallFunction("_chartboostplugin_startSession",
                                       {appId, appSignature, engine::SystemInfo::engineVersion()});
}

void ChartboostIOS::CacheInterstitial(const std::string& location) {
    engine::NativeBridge::CallFunction("_chartboostplugin_cacheInterstitial", {location});
}

void ChartboostIOS::ShowInterstitial(const std::string& location) {
    engine::NativeBridge::CallFunction("_chartboostplugin_showInterstitial", {location});
}

// The template argument asks the native call for a bool result; the calls without it ignore any
// result.
bool ChartboostIOS::HasCachedInterstitial(const std::string& location) {
    return engine::NativeBridge::CallFunction<bool>("_chartboostplugin_hasCachedInterstitial", {location});
}

// The iOS settings go through functions, where Android writes fields for the same values.
void ChartboostIOS::SetShouldRequestInterstitial(bool val) {
    engine::NativeBridge::CallFunction("_chartboostplugin_setShouldRequestInterstitial", {val});
}

void ChartboostIOS::SetShouldDisplayInterstitial(bool val) {
    engine::NativeBridge::CallFunction("_chartboostplugin_setShouldDisplayInterstitial", {val});
}

void ChartboostIOS::SetShouldRequestInterstitialsInFirstSession(bool val) {
    engine::NativeBridge::CallFunction("_chartboostplugin_setShouldRequestInterstitialsInFirstSession", {val});
}

void ChartboostIOS::CacheRewardedVideo(const std::string& location) {
    engine::NativeBridge::CallFunction("_chartboostplugin_cacheRewardedVideo", {location});
}

void ChartboostIOS::ShowRewardedVideo(const std::string& location) {
    engine::NativeBridge::CallFunction("_chartboostplugin_showRewardedVideo", {location});
}

bool ChartboostIOS::HasCachedRewardedVideo(const std::string& location) {
    return engine::NativeBridge::CallFunction<bool>("_chartboostplugin_hasCachedRewardedVideo", {location});
}

} // namespace Internal

namespace {

using State = AdBridgeCommon::BridgeSlot<Internal::ChartboostBridgeComponent>;

// A pointer to the accessor, so S() gives the one slot that every facade method shares.
constexpr auto S = &AdBridgeCommon::SlotOf<State>;

// Null until a start has gone through, which is what isInitialized tests.
Internal::IChartboostPlatformBridge* Bridge() {
    return S().bridge.get();
}

} // namespace

bool Chartboost::IsSupportedOnPlatform() {
    const AdDeviceFacts device = AdDeviceFacts::Current();
    // The fixed true stands where a minimum Android API test would go: this network sets no
    // Android limit of its own, just the iOS one.
    return AdBridgeCommon::RunsOn(device, device.IosMajorVersionAtLeast(MINIMUM_SUPPORTED_IOS_VERSION), true);
}

bool Chartboost::isInitialized() {
    return Bridge() != nullptr;
}

void Chartboost::StartSession(const std::string& appId, const std::string& appSignature) {
    // A repeated start is ignored without a log or an exception, so the ids and the consent of the
    // first successful start stay in force.
    if (isInitialized()) return;
    const AdDeviceFacts device = AdDeviceFacts::Current();
    Internal::ChartboostBridgeComponent* bridge =
        AdBridgeCommon::MakePhoneBridge<Internal::ChartboostBridgeComponent, Internal::ChartboostIOS,
                                        Internal::ChartboostAndroid>(
            device, [] { SDebug::LogError("Chartboost: There's no platform bridge for the current platform."); });
    // Without a bridge nothing is linked or stored, so the facade stays uninitialised and no
    // onInitFinished follows.
    if (!bridge) return;
    State& s = S();
    // Removes links from an attempt whose start failed; the new bridge is then linked from
    // scratch.
    s.forwarders.clear();
    // All events are linked before the start below, because a callback may arrive while the native
    // start is still running.
    s.Forward(bridge->didCacheInterstitial, onCacheInterstitial);
    s.Forward(bridge->didClickInterstitial, onClickInterstitial);
    s.Forward(bridge->didCloseInterstitial, onCloseInterstitial);
    s.Forward(bridge->didDismissInterstitial, onDismissInterstitial);
    s.Forward(bridge->didFailToLoadInterstitial, onFailToLoadInterstitial);
    s.Forward(bridge->didDisplayInterstitial, onDisplayInterstitial);
    s.Forward(bridge->didCacheRewardedVideo, onCacheRewardedVideo);
    s.Forward(bridge->didFailToLoadRewardedVideo, onFailToLoadRewardedVideo);
    s.Forward(bridge->didDismissRewardedVideo, onDismissRewardedVideo);
    s.Forward(bridge->didCloseRewardedVideo, onCloseRewardedVideo);
    s.Forward(bridge->didClickRewardedVideo, onClickRewardedVideo);
    s.Forward(bridge->didCompleteRewardedVideo, onCompleteRewardedVideo);
    s.Forward(bridge->didDisplayRewardedVideo, onDisplayRewardedVideo);
    s.Forward(bridge->willDisplayVideo, onWillDisplayVideo);
    s.Forward(bridge->onInitFinished, onInitFinished);
    // Consent is the opposite of the age restriction: a restricted player sends false, an
    // unrestricted one true. A restriction that changes later does not reach the running session,
    // since later calls to StartSession return early.
    s.StartAndKeep(bridge, [&] { bridge->StartSession(appId, appSignature, !Info::AgeRestriction::isRestricted()); });
}

// A request before the start is dropped, not queued, and raises no failure event; a caller waiting
// for onFailToLoadInterstitial would wait in vain.
void Chartboost::CacheInterstitial(const std::string& location) {
    if (isInitialized()) Bridge()->CacheInterstitial(location);
}

void Chartboost::ShowInterstitial(const std::string& location) {
    if (isInitialized()) Bridge()->ShowInterstitial(location);
}

// False means either that nothing is cached at this location or that no session was started;
// isInitialized tells the two apart.
bool Chartboost::HasCachedInterstitial(const std::string& location) {
    return isInitialized() && Bridge()->HasCachedInterstitial(location);
}

void Chartboost::CacheRewardedVideo(const std::string& location) {
    if (isInitialized()) Bridge()->CacheRewardedVideo(location);
}

// Does not check for a cached video itself; the request goes to the native side as it is.
void Chartboost::ShowRewardedVideo(const std::string& location) {
    if (isInitialized()) Bridge()->ShowRewardedVideo(location);
}

bool Chartboost::HasCachedRewardedVideo(const std::string& location) {
    return isInitialized() && Bridge()->HasCachedRewardedVideo(location);
}

// The value is not remembered when there is no bridge, so a setting made before StartSession is
// lost and has to be made again after it.
void Chartboost::SetShouldRequestInterstitial(bool val) {
    if (isInitialized()) Bridge()->SetShouldRequestInterstitial(val);
}

void Chartboost::SetShouldDisplayInterstitial(bool val) {
    if (isInitialized()) Bridge()->SetShouldDisplayInterstitial(val);
}

void Chartboost::SetShouldRequestInterstitialsInFirstSession(bool val) {
    if (isInitialized()) Bridge()->SetShouldRequestInterstitialsInFirstSession(val);
}

// Resets the shared slot, the state that isInitialized reads.
void Chartboost::ResetForTests() {
    AdBridgeCommon::ResetSlot(S());
}

} // namespace Tessal::Monetization::ChartboostPlugin
